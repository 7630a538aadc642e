/*
 * Makes sprite frames on a loader thread, or on threads that call in to help, and keeps the
 * results in a cache limited by bytes. Callers queue keys, takeLocked() picks the next job by
 * priority, runOne() renders it without holding the lock, and finish() stores it and wakes those
 * who wait. mutex_ guards the queues, entries and counters; methods ending in Locked expect it to
 * be held already. The entry's state, not its place in a queue, decides whether a key still needs
 * work, so stale or repeated keys are simply skipped.
 */
#include "platform/sprite_loader.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

namespace hop::platform {

namespace {

const art::SpriteCatalog& catalog() {
  return art::SpriteCatalog::instance();
}

double validScale(double ppu) {
  return std::isfinite(ppu) && ppu > 0 ? ppu : 1;
}

// The box of the pixels that show (one clear pixel when none does), and where it starts.
art::Image cropped(art::Image img, int& left, int& top) {
  // The box starts inside out, so x1 still being -1 after the scan means no pixel showed. Visible
  // columns 3 to 6 give a width of 4 and a left of 3.
  int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
  for (int y = 0; y < img.height; ++y) {
    const std::uint8_t* row = img.at(0, y);
    for (int x = 0; x < img.width; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) x0 = y0 = x1 = y1 = 0;
  if (x0 == 0 && y0 == 0 && x1 == img.width - 1 && y1 == img.height - 1) return img;
  art::Image out(x1 - x0 + 1, y1 - y0 + 1);
  // An image without pixels still gives a one pixel result, but has no row to copy from.
  if (img.empty()) return out;
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* from = img.at(x0, y0 + y);
    std::copy(from, from + static_cast<std::ptrdiff_t>(out.width) * 4, out.at(0, y));
  }
  left = x0, top = y0;
  return out;
}

}  // namespace

SpriteLoader::SpriteLoader(Options options)
    : options_(std::move(options)), ppu_(validScale(options_.pixelsPerUnit)) {
  standIns_.resize(static_cast<std::size_t>(catalog().count()));
  if (options_.standInPpu > 0) {
    // Filled without the lock, which is fine only because the thread starts further down.
    for (art::SpriteId id = 0; id < catalog().count(); ++id) standInQueue_.push_back(id);
  }
  try {
    thread_ = std::thread(&SpriteLoader::serve, this);
  } catch (const std::system_error&) {
    // No threads here: the front end makes the work between frames with makeFor().
  }
}

SpriteLoader::~SpriteLoader() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that serve() cannot check it and then fall asleep past the
    // notification. A frame being made is finished first; queued work is dropped.
    quit_ = true;
  }
  work_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::uint64_t SpriteLoader::keyOf(SpriteFrameKey k) {
  // Sprite in the high half, frame in the low: sprite 3, frame 2 is 0x300000002. runOne() and
  // finish() take it apart again, so the layout must stay the same in all of them.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.sprite)) << 32) |
         static_cast<std::uint32_t>(k.frame);
}

SpriteFrameKey SpriteLoader::normalised(SpriteFrameKey k) {
  if (k.sprite < 0 || k.sprite >= catalog().count()) k.sprite = 0;  // the "missing" sprite
  const int frames = std::max(1, catalog().info(k.sprite).frames);
  // The second remainder brings negative frames into range: with 4 frames, -1 becomes 3 and 5
  // becomes 1.
  k.frame = ((k.frame % frames) + frames) % frames;
  return k;
}

void SpriteLoader::setScale(double pixelsPerUnit) {
  const double ppu = validScale(pixelsPerUnit);
  {
    std::lock_guard lock(mutex_);
    if (ppu == ppu_) return;
    ppu_ = ppu;
    ++generation_;  // frames being made at the old scale are dropped when they arrive
    entries_.clear();
    urgent_.clear();
    listed_.clear();
    seen_.clear();
    bytes_ = 0;
    for (art::SpriteId id : requested_) queueSpriteLocked(id);
  }
  work_.notify_all();
  made_.notify_all();
}

double SpriteLoader::scale() const {
  std::lock_guard lock(mutex_);
  return ppu_;
}

void SpriteLoader::queueLocked(std::uint64_t key, std::deque<std::uint64_t>& queue) {
  // A frame already queued elsewhere is taken from whichever queue reaches it first.
  Entry& e = entries_[key];
  // A key seen for the first time gets a fresh entry, which starts as queued. The same key may be
  // queued more than once; the first take marks it as making and the later copies are passed over.
  if (e.state == State::queued) queue.push_back(key);
}

void SpriteLoader::queueSpriteLocked(art::SpriteId sprite) {
  const int frames = std::max(1, catalog().info(sprite).frames);
  for (int f = 0; f < frames; ++f) {
    const std::uint64_t key = keyOf({sprite, f});
    // Any entry at all is enough to skip the frame, including one whose pixels were handed over,
    // so listing a sprite again does not remake what its holder keeps.
    if (!entries_.contains(key)) queueLocked(key, listed_);
  }
}

void SpriteLoader::request(std::span<const art::SpriteId> sprites) {
  {
    std::lock_guard lock(mutex_);
    for (art::SpriteId s : sprites) {
      const art::SpriteId id = normalised({s, 0}).sprite;
      if (std::find(requested_.begin(), requested_.end(), id) == requested_.end()) {
        requested_.push_back(id);
      }
      queueSpriteLocked(id);
    }
  }
  work_.notify_all();
}

void SpriteLoader::release(std::span<const art::SpriteId> sprites) {
  std::lock_guard lock(mutex_);
  for (art::SpriteId s : sprites) {
    const art::SpriteId id = normalised({s, 0}).sprite;
    std::erase(requested_, id);
    const int frames = std::max(1, catalog().info(id).frames);
    for (int f = 0; f < frames; ++f) {
      const auto it = entries_.find(keyOf({id, f}));
      if (it == entries_.end()) continue;
      // One being made is left to finish; queued ones are skipped once their entry is gone.
      if (it->second.state == State::making) continue;
      if (it->second.image) bytes_ -= it->second.image->rgba.size();
      // Entries without pixels go as well, so a frame once handed over is made again when its
      // sprite is next listed.
      entries_.erase(it);
    }
  }
}

SpritePixels SpriteLoader::standInLocked(art::SpriteId sprite) const {
  return standIns_[static_cast<std::size_t>(sprite)];
}

SpritePixels SpriteLoader::get(art::SpriteId sprite, int frame) {
  const SpriteFrameKey k = normalised({sprite, frame});
  const std::uint64_t key = keyOf(k);
  bool queued = false;
  SpritePixels out;
  {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    if (it != entries_.end() && it->second.state == State::done && it->second.image) {
      // Marks the frame as recently drawn, which keeps it from eviction longer. The caller shares
      // ownership of the image, so eviction cannot pull it away.
      it->second.lastUse = ++clock_;
      return {it->second.image, it->second.ppu, true, it->second.left, it->second.top};
    }
    if (it == entries_.end() || it->second.state != State::making) {
      // First sight, a listed frame not made yet (it goes ahead of the list), or a frame
      // handed over whose holder let it go.
      if (it != entries_.end() && it->second.state == State::done) it->second = Entry{};
      queueLocked(key, seen_);
      queued = true;
    }
    out = standInLocked(k.sprite);
  }
  if (queued) work_.notify_one();
  return out;
}

// Does not touch lastUse, so asking is no protection from eviction. A frame handed over counts as
// not ready.
bool SpriteLoader::ready(art::SpriteId sprite, int frame) const {
  const std::uint64_t key = keyOf(normalised({sprite, frame}));
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(key);
  return it != entries_.end() && it->second.state == State::done && it->second.image;
}

void SpriteLoader::handOver(art::SpriteId sprite, int frame) {
  const std::uint64_t key = keyOf(normalised({sprite, frame}));
  {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end() || it->second.state != State::done || !it->second.image) return;
    bytes_ -= it->second.image->rgba.size();
    // The entry stays, done but without an image, as the mark that somebody else holds this frame.
    it->second.image.reset();
  }
  work_.notify_all();  // room for listed frames again
}

bool SpriteLoader::idle() const {
  std::lock_guard lock(mutex_);
  return idleLocked();
}

bool SpriteLoader::idleLocked() const {
  const auto pending = [&](const std::deque<std::uint64_t>& q) {
    return std::any_of(q.begin(), q.end(), [&](std::uint64_t key) {
      const auto it = entries_.find(key);
      return it != entries_.end() && it->second.state == State::queued;
    });
  };
  // Only keys whose entry is still queued count, because the queues may hold keys that were
  // released or already made.
  return making_ == 0 && standInQueue_.empty() && !fontQueuedLocked() && !pending(urgent_) &&
         !pending(seen_) && (!listedRoomLocked() || !pending(listed_));
}

std::optional<SpriteLoader::Job> SpriteLoader::takeLocked(Pick pick) {
  const auto takeFrom = [&](std::deque<std::uint64_t>& q) -> std::optional<Job> {
    while (!q.empty()) {
      const std::uint64_t key = q.front();
      q.pop_front();
      const auto it = entries_.find(key);
      if (it == entries_.end() || it->second.state != State::queued) continue;
      it->second.state = State::making;
      // The scale and generation are copied under the lock, so the job can be rendered without it
      // and finish() can tell whether the scale has changed since.
      return Job{key, false, ppu_, generation_};
    }
    return std::nullopt;
  };
  if (auto job = takeFrom(urgent_)) return job;
  if (pick == Pick::urgent) return std::nullopt;
  if (auto job = takeFontLocked()) return job;
  if (!standInQueue_.empty()) {
    const art::SpriteId id = standInQueue_.front();
    standInQueue_.pop_front();
    return Job{static_cast<std::uint64_t>(id) << 32, true, options_.standInPpu, generation_};
  }
  if (auto job = takeFrom(seen_)) return job;
  if (!listedRoomLocked()) return std::nullopt;
  return takeFrom(listed_);
}

double SpriteLoader::fittingScale(art::SpriteId sprite, double ppu) const {
  if (options_.maxSide <= 0) return ppu;
  const art::SpriteInfo& info = catalog().info(sprite);
  const double longest = std::max({info.width, info.height, 1e-6});
  // With a maxSide of 1001 and a longest side of 10 units, the limit is 100 pixels per unit: a ppu
  // of 150 becomes 100, and 80 stays.
  const double fits = (options_.maxSide - 1) / longest;
  return ppu > fits ? std::max(fits, 0.05) : ppu;  // the catalog's smallest scale
}

bool SpriteLoader::runOne(Pick pick) {
  std::optional<Job> job;
  {
    std::lock_guard lock(mutex_);
    job = takeLocked(pick);
    if (!job) return false;
    // Raised under the same lock as the take, so idle() never sees the job as neither queued nor
    // being made.
    ++making_;
  }
  if (job->font >= 0) {
    finishFont(*job, bake(*job));
    return true;
  }
  const auto sprite = static_cast<art::SpriteId>(job->key >> 32);
  const auto frame = static_cast<int>(job->key & 0xffffffffu);
  const double ppu = fittingScale(sprite, job->ppu);
  art::Image pixels = catalog().render(sprite, frame, ppu);
  SpritePixels made{nullptr, ppu, !job->standIn};
  // Cropping comes before prepare because it reads the catalog's alpha, and prepare may change the
  // pixels.
  if (options_.crop) pixels = cropped(std::move(pixels), made.left, made.top);
  if (options_.prepare) pixels = options_.prepare(std::move(pixels));
  made.image = std::make_shared<const art::Image>(std::move(pixels));
  finish(*job, std::move(made));
  return true;
}

void SpriteLoader::finish(const Job& job, SpritePixels made) {
  {
    std::lock_guard lock(mutex_);
    --making_;
    if (job.standIn) {
      standIns_[static_cast<std::size_t>(job.key >> 32)] = std::move(made);
    } else if (job.generation == generation_) {
      const auto it = entries_.find(job.key);
      if (it != entries_.end() && it->second.state == State::making) {
        bytes_ += made.image->rgba.size();
        // The fresh clock value makes this the most recently used frame, so the eviction below
        // reaches older ones first.
        it->second =
            Entry{State::done, std::move(made.image), ++clock_, made.left, made.top, made.ppu};
        evictLocked();
      }
    }
  }
  // Sent for dropped results too: waitFor() has to look again and queue the frame anew, and
  // waitUntilIdle() watches making_.
  made_.notify_all();
}

void SpriteLoader::evictLocked() {
  if (bytes_ <= options_.budgetBytes) return;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> byUse;  // last use, key
  for (const auto& [key, e] : entries_) {
    if (e.state == State::done && e.image) byUse.emplace_back(e.lastUse, key);
  }
  std::sort(byUse.begin(), byUse.end());
  // Down to three quarters, so a full cache is not sorted again on every new frame.
  const std::size_t target = options_.budgetBytes / 4 * 3;
  for (const auto& [use, key] : byUse) {
    if (bytes_ <= target) break;
    const auto it = entries_.find(key);
    bytes_ -= it->second.image->rgba.size();
    entries_.erase(it);
  }
}

void SpriteLoader::help(Pick pick, const Parallel& parallel) {
  const auto drain = [&] {
    // Several threads can drain at once, as each take marks its entry before another can see it.
    // Running dry does not mean all is made: other threads may still be busy, so callers wait
    // afterwards.
    while (runOne(pick)) {
    }
  };
  if (parallel) {
    parallel(drain);
  } else {
    drain();
  }
}

std::vector<SpritePixels> SpriteLoader::waitFor(std::span<const SpriteFrameKey> frames,
                                                const Parallel& parallel) {
  std::vector<std::uint64_t> keys;
  keys.reserve(frames.size());
  for (const SpriteFrameKey& f : frames) keys.push_back(keyOf(normalised(f)));
  std::vector<SpritePixels> out(keys.size());
  std::size_t left = keys.size();
  std::unique_lock lock(mutex_);
  // Each round collects what is done into out, which keeps those images alive even if they are
  // evicted before the rest arrive. Repeated frames in the request are each filled in.
  while (left > 0) {
    // Take what is made; queue at the head what is not (again, if it was forgotten).
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (out[i].image) continue;
      const auto it = entries_.find(keys[i]);
      if (it != entries_.end() && it->second.state == State::done && !it->second.image) {
        it->second = Entry{};  // handed over and let go: made again
      }
      if (it != entries_.end() && it->second.state == State::done) {
        it->second.lastUse = ++clock_;
        out[i] = {it->second.image, it->second.ppu, true, it->second.left, it->second.top};
        --left;
      } else if (it == entries_.end() || it->second.state == State::queued) {
        queueLocked(keys[i], urgent_);
      }
    }
    if (left == 0) break;
    if (!urgent_.empty()) {
      // Released because runOne() takes the same mutex.
      lock.unlock();
      work_.notify_all();
      help(Pick::urgent, parallel);
      lock.lock();
    } else {
      // The rest are being made on other threads.
      made_.wait(lock);
    }
  }
  return out;
}

void SpriteLoader::waitUntilIdle(const Parallel& parallel) {
  help(Pick::any, parallel);
  std::unique_lock lock(mutex_);
  // Work taken by other threads may outlast the help given above.
  made_.wait(lock, [&] { return idleLocked(); });
}

bool SpriteLoader::makeFor(double milliseconds) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::duration<double, std::milli>(milliseconds);
  // The time is checked only between items, so even zero milliseconds tries one, and a slow frame
  // can overrun.
  do {
    if (!runOne(Pick::any)) {
      std::lock_guard lock(mutex_);
      if (idleLocked()) return false;
    }
  } while (Clock::now() < until);
  std::lock_guard lock(mutex_);
  return !idleLocked();
}

void SpriteLoader::serve() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // Listed frames wake the thread only when there is room. Without that test it would spin,
      // since takeLocked() leaves them queued while the cache is full.
      work_.wait(lock, [&] {
        return quit_ || !standInQueue_.empty() || !urgent_.empty() || !seen_.empty() ||
               (!listed_.empty() && listedRoomLocked()) || fontQueuedLocked();
      });
      if (quit_) return;
    }
    // An empty take (only stale queue entries left) goes back to waiting.
    runOne(Pick::any);
  }
}

}  // namespace hop::platform
