/*
 * Takes the world through a frame in three parts that must run in order: stepLogic, stepDraw,
 * stepEnd. A pending scene name makes it a building frame, in which the old entities are cleared,
 * the scene's builder fills the world, and timers, updates, motion, contacts and animation are
 * left out. stepLogic sets buildingFrame_, and the other two parts go by it.
 */
#include "engine/runtime.hpp"

#include <cstdio>

namespace hop::engine {

Runtime::Runtime(Services services, std::uint64_t seed)
    : world_(std::make_unique<World>(services, seed)) {}

void Runtime::addScene(const std::string& name, SceneBuilder build, SceneSprites sprites) {
  scenes_[name] = {std::move(build), std::move(sprites)};
}

bool Runtime::hasScene(const std::string& name) const {
  return scenes_.count(name) > 0;
}

void Runtime::start(const std::string& name) {
  world_->changeScene(name);
}

void Runtime::setDisplay(double widthPx, double heightPx) {
  // A NaN fails these comparisons as well, so an unusable size leaves the last good one in place.
  if (widthPx >= 1 && heightPx >= 1) world_->setDisplay(widthPx, heightPx);
}

void Runtime::releaseAllInput() {
  world_->input().releaseAll();
}

void Runtime::stepLogic(const platform::InputFrame& input) {
  // The first step is numbered 0; later ones follow the world's own count.
  const std::uint64_t frame = started_ ? world_->frame() + 1 : 0;
  started_ = true;
  const std::string next = world_->pendingScene();
  buildingFrame_ = !next.empty();
  world_->beginFrame(frame, buildingFrame_);
  world_->input().apply(input);
  if (buildingFrame_) {
    // What the last scene saved reaches the disk before the next one starts.
    world_->storage().flush();
    // Frame 0 of a scene: its entities are created and the picture drawn once, nothing else.
    world_->clear();
    world_->setSceneName(next);
    // Emptied before the lookup, so an unknown scene or one without a list does not keep the last
    // scene's sprites.
    sceneSprites_.clear();
    const auto it = scenes_.find(next);
    if (it != scenes_.end()) {
      it->second.build(*world_);
      if (it->second.sprites) sceneSprites_ = it->second.sprites(*world_);
    } else {
      std::fprintf(stderr, "hoplite: no scene named '%s'\n", next.c_str());
    }
    return;
  }
  world_->runTimers();
  world_->runInput();
  world_->runUpdates();
  world_->runMotion();
  world_->runContacts();
}

void Runtime::stepDraw(platform::Renderer& renderer) {
  if (buildingFrame_) renderer.prepareSprites(sceneSprites_);
  world_->runDraw(renderer);
}

void Runtime::stepEnd() {
  if (!buildingFrame_) world_->runAnimation();
  world_->endFrame();
}

void Runtime::step(const platform::InputFrame& input, platform::Renderer& renderer) {
  stepLogic(input);
  stepDraw(renderer);
  stepEnd();
}

}  // namespace hop::engine
