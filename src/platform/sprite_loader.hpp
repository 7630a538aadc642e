#pragma once
// Sprite frames rasterised away from the frame. A scene lists the sprites it can show, a
// loader thread makes every frame of them at the display's scale, and drawing code asks for a
// frame without ever waiting for it. Until a frame is made, a low-resolution copy of its
// sprite stands in: the first frame of every sprite, made by the loader as soon as it starts.
// A frame drawn before anyone listed it is queued by that first sight, never made in place.
//
// Font atlases are baked the same way, ahead of the sprites, at a scale of their own (text
// is drawn at the output's exact scale), so the first line of a title costs nothing either.
//
// Where the system gives no thread (a browser without workers), nothing is made until the
// front end calls makeFor() between its frames.
//
// Every call is safe from any thread. The pixels are those of SpriteCatalog::render, so a
// picture drawn once its frames are made is the same whichever thread made them.
#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <unordered_map>
#include <vector>

#include "art/fonts.hpp"
#include "art/image.hpp"
#include "art/sprites.hpp"

namespace hop::platform {

// What a renderer drawing through a loader does with a frame that is not made yet: wait for
// it (exact pictures: screenshots, tests), or draw the stand-in and never wait (live frames).
enum class ArtPolicy { waitForFull, neverWait };

struct SpriteFrameKey {
  art::SpriteId sprite = 0;
  int frame = 0;
};

struct SpritePixels {
  std::shared_ptr<const art::Image> image;  // null: nothing to draw yet
  double ppu = 0;                           // pixels per world unit it was made at
  bool full = false;                        // made at the loader's scale, not a stand-in
  // Where the image's top left lies in the whole frame, in its pixels: a cropped frame
  // (Options::crop) starts inside it.
  int left = 0, top = 0;
};

struct FontPixels {
  art::FontAtlas atlas;
  std::shared_ptr<const art::Image> image;  // the atlas's pixels through Options::prepare
};

class SpriteLoader {
 public:
  struct Options {
    double pixelsPerUnit = 1;  // the scale full frames are made at
    // What the backend keeps of a rasterised frame (premultiplied pixels, say); it runs on
    // whichever thread makes the frame. None: the catalog's straight-alpha pixels.
    std::function<art::Image(art::Image)> prepare;
    double standInPpu = 0.5;
    // Made frames beyond this many bytes go, the least recently drawn first; listed frames
    // are made ahead only while the made ones take less.
    std::size_t budgetBytes = std::size_t{256} << 20;
    // Keeps only the box of a frame's visible pixels (an attack pose's reach is mostly
    // clear), for backends that place the image themselves by SpritePixels::left and top.
    bool crop = false;
    // A frame whose longest side would pass this many pixels (a backend's largest texture)
    // is made at the largest scale that fits, and drawn stretched; 0: no limit.
    int maxSide = 0;
  };
  // Runs a task on several threads at once and returns when all have returned (the shape
  // of WorkerPool::run), so a wait can be shared out.
  using Parallel = std::function<void(const std::function<void()>&)>;

  explicit SpriteLoader(Options options);
  ~SpriteLoader();
  SpriteLoader(const SpriteLoader&) = delete;
  SpriteLoader& operator=(const SpriteLoader&) = delete;

  // A new scale forgets the frames made at the old one and queues every listed sprite again.
  void setScale(double pixelsPerUnit);
  double scale() const;

  // Bakes every font at this scale (forgetting those of another); 0 or less: no fonts.
  void setFontScale(double pixelsPerUnit);
  // The font at the font scale once it is baked; null before, or when its face is missing.
  std::shared_ptr<const FontPixels> font(art::Font font) const;
  // Bakes it now on the calling thread if nobody has started it, else waits for it.
  std::shared_ptr<const FontPixels> waitForFont(art::Font font);

  // Lists sprites to make: every frame of each, in order, behind what is already queued.
  // Returns at once.
  void request(std::span<const art::SpriteId> sprites);
  // Forgets the made frames of these sprites and takes them off the list (a scene that
  // ends); drawing one later queues it again.
  void release(std::span<const art::SpriteId> sprites);

  // The frame at the loader's scale when it is made; otherwise it is queued (if it was not)
  // and the sprite's stand-in comes back, or no image before the stand-ins are made.
  // Never rasterises and never waits for the loader.
  SpritePixels get(art::SpriteId sprite, int frame);
  bool ready(art::SpriteId sprite, int frame) const;
  // The caller keeps this made frame from now on (as a texture, say): its pixels are dropped
  // here, and it is made again only if get() asks for it later.
  void handOver(art::SpriteId sprite, int frame);
  // Nothing queued and nothing being made, stand-ins included (listed frames waiting for
  // room in the budget do not count).
  bool idle() const;

  // Makes these frames ahead of everything else and returns them, all full (in order);
  // the calling thread, and `parallel`'s threads when given, make them alongside the loader.
  std::vector<SpritePixels> waitFor(std::span<const SpriteFrameKey> frames,
                                    const Parallel& parallel = {});
  // Returns once everything queued is made; the calling thread (and `parallel`) help.
  void waitUntilIdle(const Parallel& parallel = {});
  // Whether the loader has a thread of its own.
  bool threaded() const { return thread_.joinable(); }
  // Makes queued work on the calling thread for about `milliseconds` (at least one item
  // when there is any); false once nothing is left. For a loader without a thread.
  bool makeFor(double milliseconds);

 private:
  enum class State { queued, making, done };
  struct Entry {
    State state = State::queued;
    std::shared_ptr<const art::Image> image;
    std::uint64_t lastUse = 0;
    int left = 0, top = 0;
    double ppu = 0;  // what it was made at
  };
  struct FontEntry {
    State state = State::queued;
    std::shared_ptr<const FontPixels> pixels;
  };
  struct Job {
    std::uint64_t key = 0;
    bool standIn = false;
    double ppu = 0;
    std::uint64_t generation = 0;
    int font = -1;  // a font to bake instead of a frame
  };
  enum class Pick { urgent, any };

  static std::uint64_t keyOf(SpriteFrameKey k);
  static SpriteFrameKey normalised(SpriteFrameKey k);
  void queueLocked(std::uint64_t key, std::deque<std::uint64_t>& queue);
  void queueSpriteLocked(art::SpriteId sprite);
  std::optional<Job> takeLocked(Pick pick);
  bool runOne(Pick pick);  // false: nothing to take
  double fittingScale(art::SpriteId sprite, double ppu) const;
  void finish(const Job& job, SpritePixels made);
  std::shared_ptr<const FontPixels> bake(const Job& job) const;
  void finishFont(const Job& job, std::shared_ptr<const FontPixels> pixels);
  std::optional<Job> takeFontLocked(int only = -1);
  bool fontQueuedLocked() const;
  void evictLocked();
  SpritePixels standInLocked(art::SpriteId sprite) const;
  bool idleLocked() const;
  // Listed frames are made ahead while the made ones fill less than three quarters of the
  // budget, so making ahead never sends away a frame that was made and not drawn yet.
  bool listedRoomLocked() const { return bytes_ < options_.budgetBytes / 4 * 3; }
  void help(Pick pick, const Parallel& parallel);
  void serve();

  const Options options_;
  mutable std::mutex mutex_;
  std::condition_variable work_, made_;
  double ppu_;
  std::uint64_t generation_ = 0, clock_ = 0;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::deque<std::uint64_t> urgent_, seen_, listed_;  // waited for, drawn, listed
  std::deque<art::SpriteId> standInQueue_;
  std::vector<SpritePixels> standIns_;
  std::vector<art::SpriteId> requested_;
  std::array<FontEntry, static_cast<std::size_t>(art::Font::count)> fonts_{};
  double fontPpu_ = 0;
  std::uint64_t fontGeneration_ = 0;
  std::size_t bytes_ = 0;
  int making_ = 0;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace hop::platform
