// The font half of the sprite loader: every font baked at the font scale, ahead of frames.
#include <cmath>

#include "platform/sprite_loader.hpp"

namespace hop::platform {

void SpriteLoader::setFontScale(double pixelsPerUnit) {
  // Zero stands for no fonts, and a scale that is negative, infinite or not a number ends up there
  // too.
  const double ppu = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0 ? pixelsPerUnit : 0;
  {
    std::lock_guard lock(mutex_);
    if (ppu == fontPpu_) return;
    fontPpu_ = ppu;
    ++fontGeneration_;  // atlases being baked at the old scale are dropped when they arrive
    // Every font goes back to queued without pixels; atlases already given out live on with their
    // holders.
    fonts_ = {};
  }
  work_.notify_all();
  made_.notify_all();
}

bool SpriteLoader::fontQueuedLocked() const {
  // Fonts start out as queued, so without this test a loader with no font scale would never count
  // as idle.
  if (fontPpu_ <= 0) return false;
  for (const FontEntry& f : fonts_) {
    if (f.state == State::queued) return true;
  }
  return false;
}

std::optional<SpriteLoader::Job> SpriteLoader::takeFontLocked(int only) {
  if (fontPpu_ <= 0) return std::nullopt;
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    // A negative value takes the first queued font, any other only the font with that index.
    if (only >= 0 && static_cast<std::size_t>(only) != i) continue;
    if (fonts_[i].state != State::queued) continue;
    // Whoever takes a job must also raise making_ before letting go of the lock, as finishFont()
    // lowers it.
    fonts_[i].state = State::making;
    Job job;
    job.font = static_cast<int>(i);
    job.ppu = fontPpu_;
    job.generation = fontGeneration_;
    return job;
  }
  return std::nullopt;
}

// Reads only the job and the constant options, so it runs without the lock.
std::shared_ptr<const FontPixels> SpriteLoader::bake(const Job& job) const {
  std::optional<art::FontAtlas> atlas =
      art::FontAtlas::bake(static_cast<art::Font>(job.font), job.ppu);
  if (!atlas) return nullptr;  // its face is missing: text in it is left out
  art::Image image = atlas->image();
  if (options_.prepare) image = options_.prepare(std::move(image));
  return std::make_shared<const FontPixels>(
      FontPixels{std::move(*atlas), std::make_shared<const art::Image>(std::move(image))});
}

void SpriteLoader::finishFont(const Job& job, std::shared_ptr<const FontPixels> pixels) {
  {
    std::lock_guard lock(mutex_);
    --making_;
    FontEntry& f = fonts_[static_cast<std::size_t>(job.font)];
    // The state alone is not enough: after a change of scale the same font may be baking again,
    // and the older atlas would pass for the new one.
    if (job.generation == fontGeneration_ && f.state == State::making) {
      // A null result is stored as done too, so a missing face is not tried again until the scale
      // changes.
      f = {State::done, std::move(pixels)};
    }
  }
  made_.notify_all();
}

std::shared_ptr<const FontPixels> SpriteLoader::font(art::Font font) const {
  const auto i = static_cast<std::size_t>(font);
  std::lock_guard lock(mutex_);
  if (i >= fonts_.size() || fonts_[i].state != State::done) return nullptr;
  return fonts_[i].pixels;
}

std::shared_ptr<const FontPixels> SpriteLoader::waitForFont(art::Font font) {
  const auto i = static_cast<std::size_t>(font);
  if (i >= fonts_.size()) return nullptr;
  std::unique_lock lock(mutex_);
  // Every turn checks afresh, because the scale may have changed or been switched off while the
  // lock was released for baking or waiting.
  for (;;) {
    if (fontPpu_ <= 0) return nullptr;
    if (fonts_[i].state == State::done) return fonts_[i].pixels;
    if (std::optional<Job> job = takeFontLocked(static_cast<int>(i))) {
      ++making_;
      lock.unlock();
      finishFont(*job, bake(*job));
      lock.lock();
    } else {
      made_.wait(lock);  // another thread is baking it
    }
  }
}

}  // namespace hop::platform
