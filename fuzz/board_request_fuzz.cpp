// Any bytes as a request to the leaderboard service, through every check a request passes
// before the store: each either accepts it or answers its documented error (ApiError); any
// other exception would reach a client as a 500, so it stops the fuzzer.
// The input's first four lines are the Content-Type, X-Install-Id, Authorization and n
// values, X-Forwarded-For the fifth; the rest is the body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "request_checks.hpp"

namespace {

std::string takeLine(std::string& rest) {
  const auto nl = rest.find('\n');
  std::string line = rest.substr(0, nl);
  rest = nl == std::string::npos ? "" : rest.substr(nl + 1);
  return line;
}

template <class Check>
void answered(Check&& check) {
  try {
    check();
  } catch (const hop::board::ApiError&) {
    // a documented answer
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hop::board;
  std::string rest(reinterpret_cast<const char*>(data), size);
  httplib::Request req;
  req.set_header("Content-Type", takeLine(rest));
  req.set_header("X-Install-Id", takeLine(rest));
  req.set_header("Authorization", takeLine(rest));
  req.params.emplace("n", takeLine(rest));
  req.set_header("X-Forwarded-For", takeLine(rest));
  req.remote_addr = "127.0.0.1";
  req.body = rest;
  answered([&] { readCredentials(req); });
  answered([&] { readTopCount(req); });
  (void)clientAddress(req, true);
  answered([&] {
    const nlohmann::json body = jsonObjectBody(req);
    answered([&] { readInstallId(body); });
    for (const std::optional<BoardKind> kind :
         {std::optional<BoardKind>(), std::optional(BoardKind::rank),
          std::optional(BoardKind::score)}) {
      answered([&] { checkPostValues(readPost(body, kind)); });
    }
  });
  return 0;
}
