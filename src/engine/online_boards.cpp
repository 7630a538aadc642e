/*
 * Picks the leaderboard the game gets and joins the device's boards to a client for the online
 * service. Both forms of makeLeaderboard end in makeFor, one for each kind of HTTP transport. It
 * falls back to plain DeviceBoards when the address is empty or cannot be parsed, and otherwise
 * builds an OnlineBoards that owns a BoardClient. A post then goes to the device's board first and
 * to the client second.
 */
#include "engine/online_boards.hpp"

namespace hop::engine {
namespace {

constexpr std::string_view kBest = "best";
// In post(), only a stored detail of exactly this many numbers can stand in for a missing one.
constexpr std::size_t kRunDetail = 9;

// The client keeps its files apart from the game's save writer: it writes them from its own
// side, each as its access closes, and tells the game's storage of each (the browser copies
// the folder out then).
class ClientFolder final : public platform::FolderStorage {
 public:
  // Uses the game's own file calls and keeps a reference to its storage, which must outlive this
  // object.
  ClientFolder(platform::Storage& game, std::filesystem::path folder)
      : FolderStorage(std::move(folder), game.files()), game_(game) {}
  void written() override { game_.written(); }

 private:
  platform::Storage& game_;
};

std::unique_ptr<platform::Storage> clientFolder(platform::Storage& storage) {
  std::unique_ptr<platform::Storage> folder;
  try {
    folder = std::make_unique<ClientFolder>(storage, storage.folder());
  } catch (...) {
    // A throw from folder() or from the allocation costs the client its folder, not the game its
    // boards.
    folder = std::make_unique<platform::NoStorage>();
  }
  // The client's storage is a separate object, so saving turned off on the game's has to be
  // carried over. It is read once, here: a SaveFolderLock must be taken before the boards are made
  // for its answer to count.
  if (!storage.savingOn()) folder->turnSavingOff();
  return folder;
}

// The online boards when the settings name a good address, else the device's own.
template <class Http>
std::unique_ptr<DeviceBoards> makeFor(platform::Storage& storage, std::string_view urlOption,
                                      Http& http, std::function<bool()> networkUp,
                                      BoardClientTiming timing) {
  const BoardSettings settings = readBoardSettings(storage, urlOption);
  if (settings.url.empty()) return std::make_unique<DeviceBoards>(storage);
  std::optional<BoardUrl> url = parseBoardUrl(settings.url);
  if (!url) {
    storage.tellOnce("board url", "hoplite: the leaderboard address '" + settings.url +
                                      "' is not an http or https address; staying offline");
    return std::make_unique<DeviceBoards>(storage);
  }
  // Asked before url is moved into the client below. This only tells the player; the client is
  // made either way.
  if (!url->tokenSafe()) {
    storage.tellOnce("board url",
                     "hoplite: the leaderboard address is plain http to another "
                     "machine; nothing is posted (use https)");
  }
  auto client = std::make_unique<BoardClient>(
      clientFolder(storage), http, std::move(*url),
      BoardClient::Boards{{"rank", settings.rankBoard}, {"best", settings.bestBoard}}, timing);
  return std::make_unique<OnlineBoards>(storage, std::move(networkUp), std::move(client));
}

}  // namespace

void OnlineBoards::post(std::string_view board, double value, std::string_view detail) {
  DeviceBoards::post(board, value, detail);
  std::vector<double> numbers = detailNumbers(detail);
  // A best posted again without its run: the device's board kept it.
  if (board == kBest && numbers.empty()) {
    // With an empty detail and a value of 1200, the first stored entry of exactly 1200 with a full
    // detail lends its numbers. When none matches, the post still goes out with no numbers.
    for (const BoardEntry& e : readBoard(storage_, board)) {
      if (e.value == value && e.detail.size() == kRunDetail) {
        numbers = e.detail;
        break;
      }
    }
  }
  client_->post(board, value, std::move(numbers));
}

void OnlineBoards::show() {
  DeviceBoards::show();
  client_->askStandings();
}

std::unique_ptr<DeviceBoards> makeLeaderboard(platform::Storage& storage,
                                              std::string_view urlOption,
                                              platform::HttpTransport& http,
                                              std::function<bool()> networkUp,
                                              BoardClientTiming timing) {
  return makeFor(storage, urlOption, http, std::move(networkUp), timing);
}

std::unique_ptr<DeviceBoards> makeLeaderboard(platform::Storage& storage,
                                              std::string_view urlOption, platform::AsyncHttp& http,
                                              std::function<bool()> networkUp,
                                              BoardClientTiming timing) {
  return makeFor(storage, urlOption, http, std::move(networkUp), timing);
}

}  // namespace hop::engine
