#pragma once
// The online board's requests in the browser: each one a fetch the page makes (web/js/
// board.js), started and collected a frame at a time; and the browser's word on whether it
// is online (navigator.onLine).
#include "platform/http.hpp"

namespace hop::platform {

class FetchHttp final : public AsyncHttp {
 public:
  void start(const HttpRequest& request) override;
  std::optional<HttpReply> take() override;
};

bool browserOnline();

}  // namespace hop::platform
