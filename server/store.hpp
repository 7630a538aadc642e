#pragma once
// The server's only way to Redis: argument vectors (never formatted command strings) over a
// small pool of connections, each call bounded by a one-second timeout. Any failure to reach
// the store or a store error raises StoreUnavailable, which the API answers with 503.
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;

namespace hop::board {

struct StoreSettings {
  std::string host = "127.0.0.1";
  int port = 6379;
  std::string password;  // empty: no AUTH
};

struct StoreUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A copy of one Redis reply, detached from hiredis's memory.
struct Reply {
  enum class Type { nil, integer, string, status, array } type = Type::nil;
  std::int64_t integer = 0;
  std::string text;
  std::vector<Reply> elements;
};

// A Lua script, sent by its SHA-1 and loaded again whenever the store has forgotten it.
struct Script {
  explicit Script(std::string source);
  std::string source;
  std::string sha1;
};

class Store {
 public:
  explicit Store(StoreSettings settings);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  Reply command(const std::vector<std::string>& args);
  Reply run(const Script& script, const std::vector<std::string>& keys,
            const std::vector<std::string>& args);

 private:
  struct Connection;
  std::unique_ptr<Connection> acquire();
  void release(std::unique_ptr<Connection> connection);

  StoreSettings settings_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

// The password file's contents without its trailing newline; throws when it cannot be read.
std::string readPasswordFile(const std::string& path);

}  // namespace hop::board
