/*
 * Starts a program with fork and execve, feeds its stdout through a pipe into a buffer that is
 * handed out by line, and tracks its end by polling waitpid. The constructor builds arguments and
 * environment before the fork, since the child may not allocate afterwards. The exit status is
 * stored once seen, and signalling, waiting and destruction all consult it, so a reaped pid is not
 * signalled again.
 */
#include "harness/child_process.hpp"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace hop::board::harness {
namespace {

// The result points into `strings`, which must stay alive and unchanged until execve; the closing
// null marks the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

ChildProcess::ChildProcess(const ChildLaunch& launch) {
  std::vector<std::string> args = launch.argv;
  std::map<std::string, std::string> envMap;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) envMap[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  // Applied after our own environment, so an entry of the launch wins over an inherited one of the
  // same name.
  for (const auto& [k, v] : launch.env) envMap[k] = v;
  std::vector<std::string> envs;
  for (const auto& [k, v] : envMap) envs.push_back(k + "=" + v);
  auto argvp = pointers(args);
  auto envp = pointers(envs);
  const std::string errPath = launch.stderrPath.empty() ? "/dev/null" : launch.stderrPath;

  int out[2];
  // O_CLOEXEC keeps both pipe ends out of the new program; the copy that dup2 makes as stdout
  // lacks the flag and survives execve.
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // Only async-signal-safe calls from here on.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would come; a changed parent
    // pid reveals that.
    if (getppid() != parent) _exit(127);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) dup2(err, STDERR_FILENO);
    dup2(out[1], STDOUT_FILENO);
    const int in = open("/dev/null", O_RDONLY);
    if (in >= 0) dup2(in, STDIN_FILENO);
    // The signal mask survives fork and execve, so signals blocked in the parent would stay
    // blocked in the child, SIGTERM included.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(argvp[0], argvp.data(), envp.data());
    _exit(127);
  }
  // While the parent held a write end, reading would never reach end of file.
  close(out[1]);
  stdout_ = out[0];
}

ChildProcess::~ChildProcess() {
  if (running()) {
    ::kill(pid_, SIGKILL);
    waitExit(std::chrono::seconds(10));
  }
  if (stdout_ >= 0) close(stdout_);
}

bool ChildProcess::running() {
  return !waitExit(std::chrono::milliseconds(0));
}

void ChildProcess::signal(int sig) {
  if (!status_) ::kill(pid_, sig);
}

// Checks at least once, so a zero timeout is a plain poll. A child can be reaped only once, hence
// later calls answer from status_.
std::optional<int> ChildProcess::waitExit(std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!status_) {
    int raw = 0;
    const pid_t r = waitpid(pid_, &raw, WNOHANG);
    if (r == pid_) {
      // A child ended by SIGKILL, signal 9, yields 137.
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    } else if (r < 0) {
      status_ = -1;
    } else if (std::chrono::steady_clock::now() >= until) {
      break;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  return status_;
}

// An unfinished line stays in buffered_ on timeout or end of output, where a later call or readAll
// picks it up.
std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto nl = buffered_.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffered_.substr(0, nl);
      buffered_.erase(0, nl + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{stdout_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[4096];
    const ssize_t got = read(stdout_, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
}

// The timeout applies to each line anew, not to the whole read; a last piece without a newline is
// added as it is.
std::string ChildProcess::readAll(std::chrono::milliseconds timeout) {
  std::string all;
  while (auto line = readLine(timeout)) all += *line + "\n";
  all += buffered_;
  buffered_.clear();
  return all;
}

// The port is free again once the socket closes, so another process may take it before the caller
// binds.
int freeLoopbackPort() {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
    port = ntohs(a.sin_port);
  }
  close(s);
  if (port == 0) throw std::runtime_error("no free port");
  return port;
}

}  // namespace hop::board::harness
