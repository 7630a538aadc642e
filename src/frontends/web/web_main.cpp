// The browser build's entry: builds the game over the web backend and hands the frame loop
// to requestAnimationFrame. The page passes `--scene NAME`, `--seed N` and
// `--renderer canvas|soft` from its address (?scene=...&seed=...&renderer=...), read into the
// same options as the command line's.
//
// The C functions below are what the page calls: the audio callback pulls the mixer, and a
// few read-outs (state dump, touch zones, geometry, frame counters) and a saved-data hook let
// the browser test drive the real game the way the headless runner does.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/json.hpp"
#include "app/options.hpp"
#include "app/scenes.hpp"
#include "app/state_dump.hpp"
#include "engine/board_settings.hpp"
#include "engine/durable_file.hpp"
#include "engine/ini_store.hpp"
#include "engine/online_boards.hpp"
#include "frontends/web/canvas_bridge.hpp"
#include "frontends/web/web_board.hpp"
#include "frontends/web/web_events.hpp"
#include "frontends/web/web_loop.hpp"
#include "platform/leaderboard.hpp"
#include "platform/mixer.hpp"
#include "platform/storage.hpp"

namespace {

using namespace hop;

constexpr const char* kSaveFolder = "/save";  // the page mounts the browser's storage here

// Saves live in the browser's storage; a replaced file is copied out at once.
class WebStorage : public platform::Storage {
 public:
  std::filesystem::path folder() const override { return kSaveFolder; }
  void written() override { hop_storage_sync(); }
};

// The page's options, read by the same parser as the command line. A missing or zero seed
// makes a new one every launch.
std::variant<app::Options, std::string> pageOptions(int argc, char** argv) {
  auto parsed =
      app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), app::OptionSource::page);
  if (auto* o = std::get_if<app::Options>(&parsed); o && (!o->seedGiven || o->seed == 0)) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    o->seed = static_cast<std::uint64_t>(std::chrono::microseconds(now).count()) | 1;
  }
  return parsed;
}

// Everything the page keeps alive; made once, never destroyed while the page is open.
struct WebApp {
  platform::Mixer mixer;
  platform::MixerAudio audio{mixer};
  WebStorage storage;
  platform::FetchHttp http;
  // The device's own boards, online too when leaderboard.cfg names an address.
  std::unique_ptr<engine::DeviceBoards> leaderboard;
  engine::OnlineBoards* online = nullptr;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<platform::WebLoop> loop;
  std::string reply;  // the last string handed to the page
  bool dumping = false;
};

WebApp* web = nullptr;

EM_BOOL onAnimationFrame(double nowMs, void*) {
  if (web->online) web->online->client().pump();
  web->loop->frame(nowMs);
  return EM_TRUE;
}

const char* reply(std::string text) {
  web->reply = std::move(text);
  return web->reply.c_str();
}

const char* keyName(platform::Key k) {
  switch (k) {
    case platform::Key::left:
      return "left";
    case platform::Key::right:
      return "right";
    case platform::Key::up:
      return "up";
    case platform::Key::space:
      return "space";
  }
  return "?";
}

}  // namespace

extern "C" {

// Fills `frames` stereo frames of 48 kHz floats; the page's audio callback calls this.
EMSCRIPTEN_KEEPALIVE void hoplite_mix(float* out, int frames) {
  if (web && out && frames > 0) web->mixer.mix(out, frames);
}

// The headless runner's state dump of the frame just finished, as one JSON line. The sounds
// are the ones played since the previous call (logging starts with the first call).
EMSCRIPTEN_KEEPALIVE const char* hoplite_dump() {
  if (!web || !web->runtime) return "{}";
  auto& sound = web->runtime->world().sound();
  if (!web->dumping) {
    web->dumping = true;
    sound.setLogging(true);
  }
  return reply(
      app::dumpState(web->runtime->world(), sound.takeLog(), web->leaderboard->takeCalls()));
}

// The scene's touch zones in overlay units, and whether each zone's key is held this frame:
// [{"key", "x1", "y1", "x2", "y2", "held"}].
EMSCRIPTEN_KEEPALIVE const char* hoplite_zones() {
  if (!web || !web->runtime) return "[]";
  app::JsonWriter j;
  j.beginArray();
  for (const auto& z : web->runtime->world().input().virtualKeys()) {
    j.beginObject();
    j.key("key");
    j.value(std::string_view(keyName(z.key)));
    for (const auto& [name, v] :
         {std::pair{"x1", z.x1}, {"y1", z.y1}, {"x2", z.x2}, {"y2", z.y2}}) {
      j.key(name);
      j.value(v);
    }
    j.key("held");
    j.value(web->runtime->world().input().key(z.key).held);
    j.endObject();
  }
  j.endArray();
  return reply(j.take());
}

// Where the virtual screen sits on the page: {"cssX", "cssY", "cssW", "cssH", "ratio",
// "pixelW", "pixelH", "viewW", "viewH", "x", "y", "scale"}: the canvas's box (the safe area)
// and the virtual screen's top left and scale, all in the page's CSS pixels.
EMSCRIPTEN_KEEPALIVE const char* hoplite_geometry() {
  if (!web || !web->loop) return "{}";
  const platform::PageGeometry& g = web->loop->geometry();
  const platform::Letterbox& box = web->loop->input().letterbox();
  const auto& view = web->runtime->world().view();
  app::JsonWriter j;
  j.beginObject();
  for (const auto& [name, v] : {std::pair{"cssX", g.cssX},
                                {"cssY", g.cssY},
                                {"cssW", g.cssW},
                                {"cssH", g.cssH},
                                {"ratio", g.ratio},
                                {"pixelW", static_cast<double>(g.pixelW)},
                                {"pixelH", static_cast<double>(g.pixelH)},
                                {"viewW", view.w},
                                {"viewH", view.h},
                                {"x", g.cssX + box.x},
                                {"y", g.cssY + box.y},
                                {"scale", box.scale}}) {
    j.key(name);
    j.value(v);
  }
  j.endObject();
  return reply(j.take());
}

// The page's pagehide (0) and pageshow (1), which emscripten's events do not carry: a page
// leaving for the back-forward cache or closing pauses a live run and flushes the saves.
EMSCRIPTEN_KEEPALIVE void hoplite_page_shown(int shown) {
  if (web && web->loop) web->loop->setHidden(shown == 0);
}

EMSCRIPTEN_KEEPALIVE const char* hoplite_stats() {
  if (!web || !web->loop) return "{}";
  return reply(web->loop->statsJson());
}

// One saved-data access that writes a value; 1 once it is durable in the save folder (the
// page then copies the folder to the browser's storage).
EMSCRIPTEN_KEEPALIVE int hoplite_write_setting(const char* file, const char* section,
                                               const char* key, double value) {
  if (!web || !file || !section || !key) return 0;
  engine::IniAccess access(web->storage, file);
  access.write(section, key, value);
  return access.close() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double hoplite_read_setting(const char* file, const char* section,
                                                 const char* key, double fallback) {
  if (!web || !file || !section || !key) return fallback;
  engine::IniAccess access(web->storage, file);
  return access.read(section, key, fallback);
}

// Points the online board at `url` from the next launch on (leaderboard.cfg's `url`); 1 once
// the file is durable. Not an address the game takes: nothing is written.
EMSCRIPTEN_KEEPALIVE int hoplite_set_board_url(const char* url) {
  if (!web || !url || !engine::parseBoardUrl(url)) return 0;
  const std::string text = std::string("url=") + url + "\n";
  if (engine::replaceFileDurably(web->storage.files(),
                                 web->storage.folder() / engine::kBoardSettingsFile, text) != 0) {
    return 0;
  }
  web->storage.written();
  return 1;
}

// A post to both the device's board and (when set up) the online one, as the game makes it.
EMSCRIPTEN_KEEPALIVE void hoplite_board_post(const char* board, double value, const char* detail) {
  if (web && board && detail) web->leaderboard->post(board, value, detail);
}

// What the online board said last about `board`: {"known", "place", "total", "top"}.
EMSCRIPTEN_KEEPALIVE const char* hoplite_board_standing(const char* board) {
  if (!web || !board) return "{}";
  const platform::OnlineStanding s = web->leaderboard->standing(board);
  app::JsonWriter j;
  j.beginObject();
  j.key("known");
  j.value(s.known);
  j.key("available");
  j.value(web->leaderboard->serviceAvailable());
  j.key("place");
  j.value(s.place);
  j.key("total");
  j.value(s.total);
  j.key("top");
  j.beginArray();
  for (const platform::OnlinePlace& p : s.top) {
    j.beginObject();
    j.key("place");
    j.value(p.place);
    j.key("name");
    j.value(std::string_view(p.name));
    j.key("value");
    j.value(p.value);
    j.endObject();
  }
  j.endArray();
  j.endObject();
  return reply(j.take());
}

}  // extern "C"

int main(int argc, char** argv) {
  const auto parsed = pageOptions(argc, argv);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    const std::string message = "The address asks for something Hoplite does not know: " + *error;
    hop_page_failed(message.c_str());
    return 1;
  }
  const app::Options& options = std::get<app::Options>(parsed);
  web = new WebApp;
  web->leaderboard = engine::makeLeaderboard(web->storage, "", web->http, platform::browserOnline);
  web->online = dynamic_cast<engine::OnlineBoards*>(web->leaderboard.get());
  const platform::PageGeometry g = platform::WebLoop::measure();
  engine::Services services{&web->audio, &web->storage, web->leaderboard.get(),
                            static_cast<double>(g.pixelW), static_cast<double>(g.pixelH)};
  web->runtime = app::makeRuntime(services, options.seed);
  web->runtime->world().sound().setLogging(false);  // until the page asks for dumps
  const std::string scene = app::resolveScene(*web->runtime, options.scene);
  if (scene.empty()) {
    const std::string message = "There is no scene called '" + options.scene + "'.";
    hop_page_failed(message.c_str());
    return 1;
  }
  web->runtime->start(scene);
  const auto drawing =
      options.softRenderer ? platform::WebDrawing::soft : platform::WebDrawing::canvas;
  web->loop = std::make_unique<platform::WebLoop>(*web->runtime, web->audio, drawing);
  platform::listenToPage("#canvas", *web->loop);
  emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
  return 0;
}
