// hoplite-board: the leaderboard service, stateless HTTP over one Redis.
//   hoplite-board [--listen HOST:PORT] [--config FILE]
// HOPLITE_BOARD_REDIS is the store's host:port; HOPLITE_BOARD_REDIS_PASSWORD_FILE names a file
// holding its password, which is never taken from the command line or logged.
#include <cstdlib>
#include <iostream>
#include <string>

#include "board_api.hpp"
#include "config.hpp"
#include "http_server.hpp"
#include "store.hpp"

namespace {

constexpr int kBadStart = 2;

int usage(const std::string& why) {
  std::cerr << "hoplite-board: " << why << "\n"
            << "usage: hoplite-board [--listen HOST:PORT] [--config FILE]\n";
  return kBadStart;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace hop::board;
  blockStopSignals();
  std::string listenText = "127.0.0.1:8090";
  std::string configPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--listen" || arg == "--config") && i + 1 < argc) {
      (arg == "--listen" ? listenText : configPath) = argv[++i];
    } else {
      return usage("unknown or incomplete argument: " + arg.substr(0, 40));
    }
  }
  try {
    const Endpoint listen = parseEndpoint(listenText, 8090);
    Config config = configPath.empty() ? Config{} : loadConfig(configPath);
    StoreSettings store;
    const char* redis = std::getenv("HOPLITE_BOARD_REDIS");
    const Endpoint at = parseEndpoint(redis && *redis ? redis : "127.0.0.1:6379", 6379);
    store.host = at.host;
    store.port = at.port;
    if (const char* file = std::getenv("HOPLITE_BOARD_REDIS_PASSWORD_FILE"); file && *file) {
      store.password = readPasswordFile(file);
    }
    Store connections(store);
    BoardApi api(std::move(config), connections);
    return serve(api, listen);
  } catch (const std::exception& e) {
    std::cerr << "hoplite-board: " << e.what() << "\n";
    return kBadStart;
  }
}
