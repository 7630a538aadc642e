/*
 * Passes board requests to the page's hopBoard object and collects the replies by polling. start()
 * sends the request as C strings, with the headers packed into one JSON object; take() gives
 * nothing until the page says a reply is ready, then has it copied into a buffer sized from the
 * page's byte count.
 */
#include "frontends/web/web_board.hpp"

#include <emscripten/emscripten.h>

#include <string>

#include "app/json.hpp"

namespace {

EM_JS(void, hop_board_start,
      (const char* method, const char* url, const char* headers, const char* body, int timeoutMs), {
        Module.hopBoard.start(UTF8ToString(method), UTF8ToString(url),
                              JSON.parse(UTF8ToString(headers)), UTF8ToString(body), timeoutMs);
      });
EM_JS(int, hop_board_ready, (), { return Module.hopBoard.ready() ? 1 : 0; });
EM_JS(int, hop_board_bytes, (), { return Module.hopBoard.bytes(); });
// Pointers arrive as byte addresses while HEAP32 counts 4-byte ints, hence the shift: address 64
// is index 16.
EM_JS(int, hop_board_take, (int* status, int* retryAfter, char* body, int room), {
  const r = Module.hopBoard.take();
  HEAP32[status >> 2] = r.status;
  HEAP32[retryAfter >> 2] = r.retryAfter;
  stringToUTF8(r.body, body, room);
  return r.answered ? 1 : 0;
});
EM_JS(int, hop_board_online, (), { return Module.hopBoard.online() ? 1 : 0; });

}  // namespace

namespace hop::platform {

void FetchHttp::start(const HttpRequest& request) {
  app::JsonWriter headers;
  headers.beginObject();
  for (const auto& [name, value] : request.headers) {
    headers.key(name);
    headers.value(std::string_view(value));
  }
  headers.endObject();
  hop_board_start(request.method.c_str(), request.url.c_str(), headers.str().c_str(),
                  request.body.c_str(), request.timeoutMs);
}

std::optional<HttpReply> FetchHttp::take() {
  if (!hop_board_ready()) return std::nullopt;
  // One byte more than the text, for the terminator stringToUTF8 writes.
  std::string body(static_cast<std::size_t>(hop_board_bytes()) + 1, '\0');
  HttpReply reply;
  reply.answered = hop_board_take(&reply.status, &reply.retryAfterSeconds, body.data(),
                                  static_cast<int>(body.size())) == 1;
  // That terminator means find() succeeds, even for an empty body.
  body.resize(body.find('\0'));
  reply.body = std::move(body);
  return reply;
}

bool browserOnline() {
  return hop_board_online() != 0;
}

}  // namespace hop::platform
