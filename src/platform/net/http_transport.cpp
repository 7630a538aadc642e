/*
 * Sends one blocking HTTP request per call on a fresh client, and lets another thread break it
 * off. send() publishes its client under the mutex for as long as the request runs, and cancel()
 * stops whatever client it finds there.
 */
#include "platform/net/http_transport.hpp"

#include <httplib.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <charconv>

namespace hop::platform {
namespace {

// "https://host:port/path?q" into the origin and the rest.
bool splitUrl(const std::string& url, std::string& origin, std::string& rest) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  const std::size_t slash = url.find('/', scheme + 3);
  origin = url.substr(0, slash);
  rest = slash == std::string::npos ? "/" : url.substr(slash);
  return true;
}

// The whole text must be a number: "120" gives 120, while "", "12s", "-5", an overflow or the date
// form of Retry-After gives -1.
int wholeSeconds(const std::string& text) {
  int n = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  return error == std::errc() && end == text.data() + text.size() && n >= 0 ? n : -1;
}

}  // namespace

HttpReply NativeHttp::send(const HttpRequest& request) {
  std::string origin, rest;
  if (!splitUrl(request.url, origin, rest)) return {};
  httplib::Client client(origin);
  if (!client.is_valid()) return {};
  // 2500 ms becomes 2 s and 500000 µs.
  const auto seconds = request.timeoutMs / 1000;
  const auto micros = (request.timeoutMs % 1000) * 1000;
  client.set_connection_timeout(seconds, micros);
  client.set_read_timeout(seconds, micros);
  client.set_write_timeout(seconds, micros);
  client.set_keep_alive(false);
  httplib::Headers headers;
  for (const auto& [name, value] : request.headers) headers.emplace(name, value);
  {
    const std::lock_guard lock(mutex_);
    // cancelled_ is not reset, so each send after a cancel() ends here. The lock is released
    // before the request, or cancel() could not get in.
    if (cancelled_) return {};
    current_ = &client;
  }
  httplib::Result result = request.method == "POST"
                               ? client.Post(rest, headers, request.body, "application/json")
                               : client.Get(rest, headers);
  {
    const std::lock_guard lock(mutex_);
    // Must be cleared before `client` goes out of scope, so that cancel() cannot reach a destroyed
    // one.
    current_ = nullptr;
  }
  if (!result) return {};
  HttpReply reply{true, result->status, result->body, -1};
  if (result->has_header("Retry-After")) {
    reply.retryAfterSeconds = wholeSeconds(result->get_header_value("Retry-After"));
  }
  return reply;
}

void NativeHttp::cancel() {
  const std::lock_guard lock(mutex_);
  cancelled_ = true;
  if (current_ != nullptr) static_cast<httplib::Client*>(current_)->stop();
}

bool anyNetworkUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* a = list; a != nullptr && !up; a = a->ifa_next) {
    // Entries without an address are passed over. The loop ends at the first match, and the list
    // is freed either way.
    up = a->ifa_addr != nullptr && (a->ifa_flags & IFF_UP) != 0 &&
         (a->ifa_flags & IFF_RUNNING) != 0 && (a->ifa_flags & IFF_LOOPBACK) == 0;
  }
  freeifaddrs(list);
  return up;
}

}  // namespace hop::platform
