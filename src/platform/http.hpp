#pragma once
// One HTTP exchange as the online board's client makes it, behind an interface so the desktop
// (cpp-httplib), the browser (fetch) and tests can each carry it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hop::platform {

struct HttpRequest {
  std::string method;  // "GET" or "POST"
  std::string url;     // the whole address, scheme to query
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // sent as application/json when not empty
  int timeoutMs = 5000;
};

struct HttpReply {
  bool answered = false;  // false: no connection, a timeout or a broken reply
  int status = 0;
  std::string body;
  int retryAfterSeconds = -1;  // the Retry-After header when it is a whole number
};

// Blocking: called from the client's own thread, never from a frame.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual HttpReply send(const HttpRequest& request) = 0;
  // Makes a send in progress on another thread give up soon (at exit).
  virtual void cancel() {}
};

// Non-blocking, for the browser: one request at a time is started, and the caller asks once a
// frame whether its answer is in.
class AsyncHttp {
 public:
  virtual ~AsyncHttp() = default;
  virtual void start(const HttpRequest& request) = 0;
  // The answer of the request started last, once, when it is in.
  virtual std::optional<HttpReply> take() = 0;
};

}  // namespace hop::platform
