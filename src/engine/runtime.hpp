#pragma once
// Drives the world one frame at a time. The runtime owns no loop: a backend calls step()
// (or its three parts) once per logic frame, 60 times a second of game time.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/world.hpp"
#include "platform/audio.hpp"
#include "platform/input.hpp"
#include "platform/leaderboard.hpp"
#include "platform/renderer.hpp"
#include "platform/storage.hpp"

namespace hop::engine {

// Builds a scene's entities into an empty world.
using SceneBuilder = std::function<void(World&)>;
// Every sprite a scene can show, asked once its frame 0 is built.
using SceneSprites = std::function<std::vector<art::SpriteId>(const World&)>;

class Runtime {
 public:
  explicit Runtime(Services services, std::uint64_t seed = 1);

  // A scene that lists its sprites has them handed to the renderer in its frame 0's draw
  // (Renderer::prepareSprites), so their frames are made off the frames that show them.
  void addScene(const std::string& name, SceneBuilder build, SceneSprites sprites = {});
  bool hasScene(const std::string& name) const;
  // The next frame will be frame 0 of `name`.
  void start(const std::string& name);

  // One whole frame: logic, drawing through `renderer`, then the end of the frame.
  void step(const platform::InputFrame& input, platform::Renderer& renderer);
  // The same frame in three parts, so a caller can time logic and drawing apart.
  void stepLogic(const platform::InputFrame& input);
  void stepDraw(platform::Renderer& renderer);
  void stepEnd();

  // Releases every held key and finger (focus lost, window hidden).
  void releaseAllInput();
  // The display size in pixels the virtual screen is computed from.
  void setDisplay(double widthPx, double heightPx);

  // This frame is a scene's frame 0.
  bool sceneStarting() const { return buildingFrame_; }
  // What the running scene listed at its frame 0 (empty when it lists nothing).
  const std::vector<art::SpriteId>& sceneSprites() const { return sceneSprites_; }

  World& world() { return *world_; }
  const World& world() const { return *world_; }
  std::uint64_t frame() const { return world_->frame(); }

 private:
  std::unique_ptr<World> world_;
  struct Scene {
    SceneBuilder build;
    SceneSprites sprites;
  };
  std::map<std::string, Scene> scenes_;
  std::vector<art::SpriteId> sceneSprites_;
  bool buildingFrame_ = false;  // this frame is a scene's frame 0
  bool started_ = false;
};

}  // namespace hop::engine
