#pragma once
// The native HTTP transport (cpp-httplib, with OpenSSL for https) and the OS's answer to
// whether any network is up. Shared by the desktop and headless front ends.
#include <memory>
#include <mutex>

#include "platform/http.hpp"

namespace hop::platform {

class NativeHttp final : public HttpTransport {
 public:
  HttpReply send(const HttpRequest& request) override;
  void cancel() override;

 private:
  std::mutex mutex_;  // guards what follows
  bool cancelled_ = false;
  void* current_ = nullptr;  // the client of the send in progress
};

// True when an interface other than loopback is up.
bool anyNetworkUp();

}  // namespace hop::platform
