#pragma once
// A child process for tests and benchmarks: started with its own arguments and extra
// environment, its stdout readable line by line, its stderr in a file, and always ended: by
// the destructor, and by the kernel if the parent dies first.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hop::board::harness {

struct ChildLaunch {
  std::vector<std::string> argv;
  std::vector<std::pair<std::string, std::string>> env;  // added to (or replacing) ours
  std::string stderrPath;                                // empty: /dev/null
};

class ChildProcess {
 public:
  explicit ChildProcess(const ChildLaunch& launch);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  void signal(int sig);
  // The exit status (128 + N when killed by signal N), or nothing if still running then.
  std::optional<int> waitExit(std::chrono::milliseconds timeout);
  // The next stdout line without its newline, or nothing on timeout or end of output.
  std::optional<std::string> readLine(std::chrono::milliseconds timeout);
  // Everything the child has written to stdout by now and until it closes it.
  std::string readAll(std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  int stdout_ = -1;
  std::string buffered_;
  std::optional<int> status_;
};

// A loopback TCP port that was free a moment ago.
int freeLoopbackPort();

}  // namespace hop::board::harness
