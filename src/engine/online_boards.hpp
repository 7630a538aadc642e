#pragma once
// The leaderboard with an online board behind the device's own: every post lands on the
// device's board at once and goes to the client's outbox for the service. Only made when an
// address is set; a bad one is said once and the game stays off the network.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/board_client.hpp"
#include "engine/device_boards.hpp"

namespace hop::engine {

class OnlineBoards final : public DeviceBoards {
 public:
  OnlineBoards(platform::Storage& storage, std::function<bool()> networkUp,
               std::unique_ptr<BoardClient> client)
      : DeviceBoards(storage),
        storage_(storage),
        networkUp_(std::move(networkUp)),
        client_(std::move(client)) {}

  bool networkPresent() const override { return networkUp_(); }
  bool serviceAvailable() const override { return client_->serviceAvailable(); }
  void post(std::string_view board, double value, std::string_view detail) override;
  void show() override;
  platform::OnlineStanding standing(std::string_view board) const override {
    return client_->standing(board);
  }
  void watching() override { client_->keepHealthFresh(); }
  void resumed() override { client_->askHealth(); }

  BoardClient& client() { return *client_; }

 private:
  platform::Storage& storage_;
  std::function<bool()> networkUp_;
  std::unique_ptr<BoardClient> client_;
};

// The leaderboard the settings ask for: online when `--board-url` or leaderboard.cfg names a
// good address, else the device's own boards. `http` must outlive it.
std::unique_ptr<DeviceBoards> makeLeaderboard(platform::Storage& storage,
                                              std::string_view urlOption,
                                              platform::HttpTransport& http,
                                              std::function<bool()> networkUp,
                                              BoardClientTiming timing = {});
// The browser's: the client is pumped once a frame (OnlineBoards::client().pump()).
std::unique_ptr<DeviceBoards> makeLeaderboard(platform::Storage& storage,
                                              std::string_view urlOption, platform::AsyncHttp& http,
                                              std::function<bool()> networkUp,
                                              BoardClientTiming timing = {});

}  // namespace hop::engine
