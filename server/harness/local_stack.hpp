#pragma once
// A private Redis and hoplite-board on loopback, each on a free port with its own folder, for
// the black-box tests and the load bench. Everything started here is stopped by the
// destructors, also when a test fails half-way.
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/child_process.hpp"
#include "store.hpp"

namespace hop::board::harness {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  // Writes a file in the folder and returns its path.
  std::string write(const std::string& name, const std::string& contents) const;

 private:
  std::filesystem::path path_;
};

struct RedisOptions {
  bool persist = false;  // save on shutdown and load on start, so a restart keeps the data
  std::string password;
};

class RedisServer {
 public:
  explicit RedisServer(RedisOptions options = {});
  ~RedisServer();

  int port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  Store& store() { return *store_; }

  void stop();   // SIGTERM and wait
  void start();  // again, on the same port and folder
  void pause();  // SIGSTOP: the store hangs without closing connections
  void resume();
  // Every key in the store, read with SCAN.
  std::vector<std::string> keys();

 private:
  bool launch();
  RedisOptions options_;
  TempDir dir_;
  int port_ = 0;
  std::unique_ptr<ChildProcess> process_;
  std::unique_ptr<Store> store_;
};

struct BoardOptions {
  std::string redisAddress;
  std::string configJson;  // empty: no --config
  std::vector<std::pair<std::string, std::string>> env;
};

class BoardServer {
 public:
  explicit BoardServer(const BoardOptions& options);
  ~BoardServer();

  int port() const { return port_; }
  std::unique_ptr<httplib::Client> client() const;
  // SIGTERM and the exit status (nothing if it is still running after the wait).
  std::optional<int> stop(std::chrono::milliseconds wait = std::chrono::seconds(10));
  std::string log() const;  // its stderr so far
  std::string stdoutLine() const { return listening_; }

 private:
  TempDir dir_;
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
  std::string listening_;
};

// Runs hoplite-board with these arguments until it exits on its own (a bad start).
struct FailedStart {
  int status;
  std::string stderrText;
};
FailedStart runBoardToExit(const std::vector<std::string>& args,
                           const std::vector<std::pair<std::string, std::string>>& env = {});

std::string redisServerBinary();

}  // namespace hop::board::harness
