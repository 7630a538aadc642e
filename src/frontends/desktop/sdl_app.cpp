/*
 * Runs the desktop game from opening the window to a clean exit. runDesktop builds the window,
 * sound, storage, boards and runtime in order of dependence, then hands them to DesktopLoop. Each
 * turn of the loop pumps SDL's events into the input, then gives the elapsed time to the frame
 * driver, which takes that input and drives the runtime and the renderer. Losing the window's
 * focus suspends the loop, and coming back restarts its clock.
 */
#include "frontends/desktop/sdl_app.hpp"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/frame_driver.hpp"
#include "engine/online_boards.hpp"
#include "engine/save_folder_lock.hpp"
#include "engine/save_writer.hpp"
#include "frontends/desktop/save_folder.hpp"
#include "frontends/desktop/sdl_audio.hpp"
#include "frontends/desktop/sdl_input.hpp"
#include "frontends/desktop/sdl_renderer.hpp"
#include "platform/leaderboard.hpp"
#include "platform/mixer.hpp"
#include "platform/net/http_transport.hpp"
#include "platform/storage.hpp"

namespace hop::platform {

namespace {

// SDL's text is SDL's to free; nothing when it has none.
std::optional<std::filesystem::path> sdlPath(char* text) {
  if (!text) return std::nullopt;
  std::filesystem::path p = text;
  SDL_free(text);
  return p;
}

SaveFolderChoice saveFolder(const std::string& requested) {
  SaveFolderPlaces places;
  places.requested = requested;
  // The platform is asked only when no folder was requested: SDL_GetPrefPath creates the folder it
  // names, and a run with its own folder should not leave that one behind.
  if (requested.empty()) {
    places.perUser = sdlPath(SDL_GetPrefPath("hoplite", "hoplite"));
    std::error_code ec;
    const auto temp = std::filesystem::temp_directory_path(ec);
    if (!ec) places.temporary = temp;
    places.program = sdlPath(SDL_GetBasePath());
  }
  SaveFolderChoice choice = chooseSaveFolder(places);
  if (!choice.note.empty()) std::fprintf(stderr, "hoplite: %s\n", choice.note.c_str());
  return choice;
}

// Ids run from 0 to count - 1 without gaps, so a catalog of 3 gives {0, 1, 2}.
std::vector<int> allIds(const art::AudioCatalog& catalog) {
  std::vector<int> ids(static_cast<std::size_t>(catalog.count()));
  for (int i = 0; i < catalog.count(); ++i) ids[static_cast<std::size_t>(i)] = i;
  return ids;
}

// Owns the window and renderer. The renderer goes before its window and SDL_Quit comes last, so
// whatever uses SDL must be declared after this object in order to be destroyed before it.
struct SdlHandles {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~SdlHandles() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// Fills `h` as it goes, so after a false return the destructor of `h` still releases whatever was
// opened.
bool openWindow(const DesktopOptions& o, SdlHandles& h) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a touch is seen once, as a finger
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "hoplite: cannot start SDL: %s\n", SDL_GetError());
    return false;
  }
  // Pads are welcome but not needed: without them the game plays on keys and touch.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "hoplite: no gamepads: %s\n", SDL_GetError());
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Each side falls back by itself: a request for 800 by 0 opens at 800 by 720.
  const int w = o.width > 0 ? o.width : 1280, hgt = o.height > 0 ? o.height : 720;
  h.window =
      SDL_CreateWindow("Hoplite", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, hgt, flags);
  if (!h.window) {
    std::fprintf(stderr, "hoplite: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  const Uint32 wanted =
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
  h.renderer = SDL_CreateRenderer(h.window, -1, wanted);
  // If SDL cannot meet all three demands, take the renderer it offers without any. SdlRenderer can
  // draw straight to the window when render targets cannot be made.
  if (!h.renderer) h.renderer = SDL_CreateRenderer(h.window, -1, 0);
  if (!h.renderer) {
    std::fprintf(stderr, "hoplite: cannot create a renderer: %s\n", SDL_GetError());
    return false;
  }
  // The second attempt did not ask for vsync, so it is asked for here. A refusal is ignored,
  // because game time comes from the clock and not from the display.
  SDL_RenderSetVSync(h.renderer, 1);
  return true;
}

// Keeps references to the handles, runtime and audio, which must outlive it. The suspended_ flag
// and last_ work together: no time is counted while suspended, and last_ is set afresh on return.
class DesktopLoop {
 public:
  DesktopLoop(SdlHandles& h, engine::Runtime& runtime, Audio& audio, const DesktopOptions& o)
      : h_(h),
        runtime_(runtime),
        audio_(audio),
        renderer_(h.renderer),
        driver_(runtime, renderer_) {
    if (o.onStepInput) driver_.onStepInput(o.onStepInput);
  }

  // The geometry is read first so that touches in the first batch map correctly. The clock starts
  // just before the loop, so loading is not counted as game time.
  void run() {
    refreshGeometry();
    last_ = SDL_GetPerformanceCounter();
    while (running_) {
      pumpEvents();
      if (!running_) break;
      if (suspended_) continue;
      runDueSteps();
    }
  }

 private:
  void pumpEvents() {
    SDL_Event e;
    // While suspended, sleep in the event queue instead of spinning.
    if (suspended_ && SDL_WaitEventTimeout(&e, 100)) handle(e);
    while (SDL_PollEvent(&e)) handle(e);
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        running_ = false;
        break;
      case SDL_WINDOWEVENT:
        onWindowEvent(e.window);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        suspend();
        break;
      case SDL_RENDER_DEVICE_RESET:
        // The textures are lost with the device, so the renderer drops what it holds; its next
        // begin makes the targets again.
        renderer_.deviceReset();
        break;
      case SDL_KEYDOWN:
        if (isFullscreenToggle(e.key)) {
          // Holding the key down sends repeats, which would flip the mode back and forth. They are
          // swallowed here and do not reach the game.
          if (!e.key.repeat) toggleFullscreen();
          break;
        }
        input_.handle(e);
        break;
      default:
        input_.handle(e);
        break;
    }
  }

  static bool isFullscreenToggle(const SDL_KeyboardEvent& k) {
    const SDL_Keycode key = k.keysym.sym;
    return key == SDLK_F11 ||
           ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT));
  }

  void toggleFullscreen() {
    // The constant includes SDL's plain fullscreen bit, so either kind of fullscreen counts.
    const bool full = SDL_GetWindowFlags(h_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(h_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    refreshGeometry();
  }

  void onWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED:
        refreshGeometry();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        suspend();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        resumeIfVisible();
        break;
      case SDL_WINDOWEVENT_CLOSE:
        running_ = false;
        break;
      default:
        break;
    }
  }

  void suspend() {
    // One departure can send several events, such as minimised and focus lost; only the first does
    // the work.
    if (suspended_) return;
    suspended_ = true;
    input_.releaseAll();  // nothing stays held while we are away
    input_.focusLost();   // and a live run is paused in the first frame back
    audio_.setPaused(true);
    runtime_.world().storage().flush();  // the player may never come back
  }

  void resumeIfVisible() {
    const Uint32 flags = SDL_GetWindowFlags(h_.window);
    // A focus event alone is not enough: the window's own flags must also say that it can be seen.
    if (!suspended_ || (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) return;
    suspended_ = false;
    audio_.setPaused(false);
    // Time away is not owed: start counting afresh.
    last_ = SDL_GetPerformanceCounter();
    driver_.reset();
    refreshGeometry();
    runtime_.world().leaderboard().resumed();  // the service may have come or gone meanwhile
  }

  void refreshGeometry() {
    int w = 0, h = 0;
    // A size that is zero or cannot be read leaves the runtime with the last good one.
    if (SDL_GetRendererOutputSize(h_.renderer, &w, &h) == 0 && w > 0 && h > 0) {
      runtime_.setDisplay(w, h);
    }
    // Read after setDisplay, in case the new display size changes the virtual screen.
    const auto& view = runtime_.world().view();
    input_.readGeometry(h_.window, h_.renderer, view.w, view.h);
  }

  void runDueSteps() {
    const Uint64 now = SDL_GetPerformanceCounter();
    // Ticks over ticks per second gives seconds: 160,000 ticks at 10 MHz are 0.016 s.
    const double dt =
        static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    if (driver_.advance(dt, [this] { return input_.take(); }) == 0) {
      SDL_Delay(1);  // a display faster than 60 Hz: wait for the next step to fall due
      return;
    }
    // A scene may have changed the virtual screen; touches map through the new one.
    const auto& view = runtime_.world().view();
    input_.readGeometry(h_.window, h_.renderer, view.w, view.h);
  }

  SdlHandles& h_;
  engine::Runtime& runtime_;
  Audio& audio_;
  // Must stay above driver_, which is constructed from it; members are built in the order they are
  // declared.
  SdlRenderer renderer_;
  app::FrameDriver driver_;
  SdlInput input_;
  bool running_ = true;
  bool suspended_ = false;
  Uint64 last_ = 0;
};

}  // namespace

// The order of the locals matters, since they are destroyed in reverse: the runtime goes before
// the services it was given, the audio device before the mixer it pulls from, and SDL itself last.
int runDesktop(const DesktopOptions& options, const RuntimeFactory& makeRuntime) {
  SdlHandles handles;
  if (!openWindow(options, handles)) return 1;
  Mixer mixer;
  // Done before the device opens, because from then on SDL's audio thread pulls from the mixer.
  mixer.preload(allIds(art::AudioCatalog::music()), allIds(art::AudioCatalog::sounds()));
  MixerAudio audio(mixer);
  SdlAudioDevice device(mixer);
  const SaveFolderChoice saves = saveFolder(options.saveDir);
  FolderStorage folderStorage(saves.folder);
  NoStorage noStorage;
  // The cast gives both arms of the conditional one type, so the reference binds to the chosen
  // object itself.
  Storage& storage = saves.folder.empty() ? static_cast<Storage&>(noStorage) : folderStorage;
  // One game at a time saves into a folder; a second one plays without saving.
  std::optional<engine::SaveFolderLock> saveLock;
  // Saves reach the disk off the game thread; the writer flushes them when it goes, at exit.
  std::optional<engine::SaveWriter> saveWriter;
  // The writer is created after the lock and so destroyed before it: its last flush happens while
  // the folder is still held.
  if (!saves.folder.empty()) {
    saveLock.emplace(folderStorage);
    saveWriter.emplace(folderStorage);
  }
  // The device's own boards, and the online board when an address is set.
  NativeHttp http;
  const std::unique_ptr<engine::DeviceBoards> leaderboard =
      engine::makeLeaderboard(storage, options.boardUrl, http, anyNetworkUp);
  engine::Services services;
  services.audio = &audio;
  services.storage = &storage;
  services.leaderboard = leaderboard.get();
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(handles.renderer, &w, &h) == 0 && w > 0 && h > 0) {
    services.displayW = w;
    services.displayH = h;
  }
  // Calling an empty std::function would throw, so a missing factory is treated like one that
  // returns null.
  std::unique_ptr<engine::Runtime> runtime = makeRuntime ? makeRuntime(services) : nullptr;
  if (!runtime) {
    std::fprintf(stderr, "hoplite: nothing to run\n");
    return 1;
  }
  // The loop is a temporary that dies with this statement, so its textures and pads are released
  // while SDL is still running.
  DesktopLoop(handles, *runtime, audio, options).run();
  return 0;
}

}  // namespace hop::platform
