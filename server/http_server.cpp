#include "http_server.hpp"

#include <signal.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "request_checks.hpp"

namespace hop::board {
namespace {

constexpr int kWorkers = 64;  // one per open connection, keep-alive included
constexpr time_t kIoTimeoutSeconds = 5;
constexpr time_t kKeepAliveSeconds = 2;  // also bounds how long a drain waits for idle ones
constexpr std::size_t kKeepAliveRequests = 100;

sigset_t stopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

// cpp-httplib listens with a backlog of 5, so a burst of new connections loses SYNs and waits
// a second for the retry. Listening again on the bound socket raises the backlog.
class Server : public httplib::Server {
 public:
  void raiseBacklog() { ::listen(svr_sock_, kBacklog); }

 private:
  static constexpr int kBacklog = 1024;
};

thread_local std::chrono::steady_clock::time_point requestStart;
thread_local bool requestTimed = false;

// The path as one printable line: control bytes, quotes and non-ASCII are escaped, and it is
// cut short, so no request can forge or flood the log.
std::string printablePath(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    if (out.size() > 200) {
      out += "...";
      break;
    }
    if (c >= 0x21 && c < 0x7f && c != '\\' && c != '"') {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

void logRequest(const httplib::Request& req, const httplib::Response& res) {
  std::string took = "-";
  if (requestTimed) {
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - requestStart)
                        .count();
    took = std::to_string(us / 1000) + "." + std::to_string(us % 1000 / 100) + "ms";
  }
  requestTimed = false;
  const std::string line = printablePath(req.method) + " " + printablePath(req.path) + " " +
                           std::to_string(res.status) + " " + took + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void blockStopSignals() {
  const sigset_t set = stopSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

int serve(BoardApi& api, const Endpoint& listen) {
  Server server;
  server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  server.set_tcp_nodelay(true);  // small JSON answers must not wait for delayed ACKs
  server.set_read_timeout(kIoTimeoutSeconds);
  server.set_write_timeout(kIoTimeoutSeconds);
  server.set_keep_alive_timeout(kKeepAliveSeconds);
  server.set_keep_alive_max_count(kKeepAliveRequests);
  server.set_payload_max_length(kMaxBody);
  server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    requestStart = std::chrono::steady_clock::now();
    requestTimed = true;
    return httplib::Server::HandlerResponse::Unhandled;
  });
  auto handle = [&api](const httplib::Request& req, httplib::Response& res) {
    api.handle(req, res);
  };
  for (auto method : {&httplib::Server::Get, &httplib::Server::Put, &httplib::Server::Patch,
                      &httplib::Server::Delete}) {
    (server.*method)(".*", handle);
  }
  server.Post(".*", httplib::Server::Handler(handle));
  server.Options(".*", handle);
  // Answers httplib refuses before routing (a body too large, a malformed request) as JSON.
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    if (res.status == 413) {
      answerError(res, 413, "too_large");
    } else if (res.status == 404) {
      answerError(res, 404, "not_found");
    } else if (res.status == 405) {
      answerError(res, 405, "method_not_allowed");
    } else {
      answerError(res, res.status, "bad_request");
    }
  });
  server.set_logger(logRequest);

  int port = listen.port;
  if (port == 0) {
    port = server.bind_to_any_port(listen.host);
    if (port < 0) port = 0;
  } else if (!server.bind_to_port(listen.host, port)) {
    port = 0;
  }
  if (port == 0) {
    std::cerr << "hoplite-board: cannot listen on " << listen.host << ":" << listen.port << "\n";
    return 1;
  }

  server.raiseBacklog();
  std::thread stopper([&server] {
    const sigset_t set = stopSignals();
    int sig = 0;
    sigwait(&set, &sig);
    if (sig != 0) server.stop();
  });
  std::cout << "listening on " << listen.host << ":" << port << std::endl;
  server.listen_after_bind();
  // listen_after_bind also returns when the socket fails; make sure the waiting thread ends.
  // SIGTERM is blocked in every thread and taken by its sigwait, so it only wakes it.
  pthread_kill(stopper.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
  stopper.join();
  return 0;
}

}  // namespace hop::board
