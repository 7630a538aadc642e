#pragma once
// Where the online board lives: an address given on the command line (--board-url) or as
// `url` in leaderboard.cfg in the save folder, with the names the service gives the two
// boards (`rankBoard`, `bestBoard`). Nothing is built in: without an address the game never
// touches the network.
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage.hpp"

namespace hop::engine {

inline constexpr std::string_view kBoardSettingsFile = "leaderboard.cfg";

struct BoardUrl {
  bool https = false;
  std::string host;  // as written, brackets kept for IPv6
  int port = 0;
  std::string path;  // "" or "/prefix", no trailing slash

  // The address of `route` ("/v1/health") on the service.
  std::string at(std::string_view route) const;
  // The token may travel only encrypted, or to this machine.
  bool tokenSafe() const { return https || loopback(); }
  bool loopback() const;
};

// http or https, a host name or address, an optional port and path; nothing else (no user,
// query or fragment). Nothing for anything else.
std::optional<BoardUrl> parseBoardUrl(std::string_view text);

struct BoardSettings {
  std::string url;  // empty: off the network
  std::string rankBoard = "rank";
  std::string bestBoard = "best";
};

// The settings file's lines (key=value, '#' comments); unknown keys and bad board names are
// left at their defaults.
BoardSettings parseBoardSettings(std::string_view text);
// The folder's leaderboard.cfg, with `commandLineUrl` (when not empty) in place of its url.
BoardSettings readBoardSettings(platform::Storage& storage, std::string_view commandLineUrl);

// A board name the service takes: [a-z0-9_-]{1,32}.
bool isBoardName(std::string_view name);

}  // namespace hop::engine
