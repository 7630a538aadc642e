/*
 * Runs a redis-server and a hoplite-board as child processes with temporary folders for their
 * files. Redis gets a port picked beforehand and counts as up once it answers PING; the board
 * picks its own port and reports it in its first stdout line. In both classes the folder is
 * declared before the process, so destruction ends the child first and removes its files
 * afterwards. A Redis restart keeps port and folder, so an address already given to a board stays
 * valid.
 */
#include "harness/local_stack.hpp"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace hop::board::harness {
namespace {

using namespace std::chrono_literals;

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hoplite-board-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so `pattern` holds the real folder name
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The overload with an error code is used because a destructor must not throw when a file cannot
  // be removed.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& contents) const {
  const auto file = path_ / name;
  std::ofstream(file, std::ios::binary) << contents;
  return file.string();
}

// Takes the first executable match in PATH order, skipping empty entries, and falls back to a
// fixed path that is not checked.
std::string redisServerBinary() {
  if (const char* path = std::getenv("PATH")) {
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
      const auto candidate = std::filesystem::path(dir) / "redis-server";
      if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
  }
  return "/usr/bin/redis-server";
}

// The chosen port can be taken before Redis binds it, so each failed launch is followed by another
// with a fresh port, up to 20 in all.
RedisServer::RedisServer(RedisOptions options) : options_(std::move(options)) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    port_ = freeLoopbackPort();
    if (launch()) return;
  }
  throw std::runtime_error("redis-server did not start; see " + dir_.path().string());
}

RedisServer::~RedisServer() {
  if (process_) {
    process_->signal(SIGCONT);
    process_->signal(SIGKILL);
  }
}

// Starts Redis on port_ and waits up to 20 seconds for it to answer. It replaces process_ and
// store_, so a reference obtained from store() earlier is no longer valid.
bool RedisServer::launch() {
  std::vector<std::string> argv{redisServerBinary(),
                                "--port",
                                std::to_string(port_),
                                "--bind",
                                "127.0.0.1",
                                "--dir",
                                dir_.path().string(),
                                "--logfile",
                                (dir_.path() / "redis.log").string(),
                                "--daemonize",
                                "no",
                                "--appendonly",
                                "no",
                                "--save",
                                options_.persist ? "3600 1" : ""};
  if (!options_.password.empty()) {
    argv.push_back("--requirepass");
    argv.push_back(options_.password);
  }
  process_ = std::make_unique<ChildProcess>(ChildLaunch{argv, {}, {}});
  store_ = std::make_unique<Store>(StoreSettings{"127.0.0.1", port_, options_.password});
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < until) {
    if (!process_->running()) return false;  // most likely the port was taken meanwhile
    try {
      if (store_->command({"PING"}).text == "PONG") return true;
    } catch (const StoreUnavailable&) {
    }
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// The Store is replaced after the exit, so references from store() end here too, and the new one
// has the same port and password for use after start().
void RedisServer::stop() {
  process_->signal(SIGTERM);
  process_->waitExit(20s);
  store_ = std::make_unique<Store>(StoreSettings{"127.0.0.1", port_, options_.password});
}

// One attempt on the old port, without the constructor's search for another, because clients
// already know this address.
void RedisServer::start() {
  if (!launch()) throw std::runtime_error("redis-server did not start again");
}

void RedisServer::pause() {
  process_->signal(SIGSTOP);
}
void RedisServer::resume() {
  process_->signal(SIGCONT);
}

// A page may be empty while the scan goes on, so only the returned cursor "0" ends the loop. SCAN
// may report a key more than once, and duplicates are kept.
std::vector<std::string> RedisServer::keys() {
  std::vector<std::string> all;
  std::string cursor = "0";
  do {
    const Reply r = store_->command({"SCAN", cursor, "COUNT", "1000"});
    cursor = r.elements.at(0).text;
    for (const auto& k : r.elements.at(1).elements) all.push_back(k.text);
  } while (cursor != "0");
  return all;
}

// Returns only after the board has printed its listening line, so a client can connect at once.
// Port 0 lets the system choose, which avoids the race of picking a port in advance.
BoardServer::BoardServer(const BoardOptions& options) {
  std::vector<std::string> argv{HOPLITE_BOARD_BINARY, "--listen", "127.0.0.1:0"};
  if (!options.configJson.empty()) {
    argv.push_back("--config");
    argv.push_back(dir_.write("board.json", options.configJson));
  }
  auto env = options.env;
  env.emplace_back("HOPLITE_BOARD_REDIS", options.redisAddress);
  process_ =
      std::make_unique<ChildProcess>(ChildLaunch{argv, env, (dir_.path() / "board.log").string()});
  auto line = process_->readLine(30s);
  const std::string prefix = "listening on 127.0.0.1:";
  // No line means 30 seconds passed or the board closed its stdout; its stderr goes into the
  // exception, since the folder with the log is removed during unwinding.
  if (!line || !line->starts_with(prefix)) {
    throw std::runtime_error("hoplite-board did not start: " + log());
  }
  listening_ = *line;
  port_ = std::stoi(line->substr(prefix.size()));
}

BoardServer::~BoardServer() = default;

std::unique_ptr<httplib::Client> BoardServer::client() const {
  auto c = std::make_unique<httplib::Client>("127.0.0.1", port_);
  c->set_connection_timeout(5);
  c->set_read_timeout(10);
  c->set_write_timeout(5);
  return c;
}

std::optional<int> BoardServer::stop(std::chrono::milliseconds wait) {
  process_->signal(SIGTERM);
  return process_->waitExit(wait);
}

std::string BoardServer::log() const {
  return readFile(dir_.path() / "board.log");
}

// The status is awaited before the log is read, so the text of an exited board is complete. A
// board still running after 30 seconds gives -1 and is killed by the destructor of `p`.
FailedStart runBoardToExit(const std::vector<std::string>& args,
                           const std::vector<std::pair<std::string, std::string>>& env) {
  TempDir dir;
  std::vector<std::string> argv{HOPLITE_BOARD_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  ChildProcess p(ChildLaunch{argv, env, (dir.path() / "err.log").string()});
  const auto status = p.waitExit(30s);
  return {status.value_or(-1), readFile(dir.path() / "err.log")};
}

}  // namespace hop::board::harness
