#pragma once
// The server's settings: its boards, rate limits, CORS origins and whether to trust a proxy's
// X-Forwarded-For. Read once at start; a bad file stops the server before it listens.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hop::board {

enum class BoardKind { rank, score };

struct Limits {
  std::int64_t registrationsPerHour = 5;  // per client address
  std::int64_t postsPerMinute = 20;       // per player
  std::int64_t readsPerMinute = 120;      // top and me, per client address
};

struct Config {
  std::map<std::string, BoardKind> boards{{"rank", BoardKind::rank}, {"best", BoardKind::score}};
  Limits limits;
  std::vector<std::string> corsOrigins;
  bool trustForwardedFor = false;
};

// A message that names the offending key, for the operator.
struct ConfigError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Config parseConfig(std::string_view text);
Config loadConfig(const std::string& path);

// Board names double as parts of store keys, so they are kept to this small alphabet.
bool validBoardName(std::string_view name);

// "host:port" or "[v6]:port"; port 0 asks the system for a free one.
struct Endpoint {
  std::string host;
  int port = 0;
};
Endpoint parseEndpoint(std::string_view text, int defaultPort);

}  // namespace hop::board
