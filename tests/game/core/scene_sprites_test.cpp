// A map scene lists every sprite it shows at its frame 0: a sprite drawn in a fight that the
// list lacks would be made inside the frame that first shows it.
#include "game/core/scene_sprites.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/core/map_run.hpp"

namespace hop::game {
namespace {

using platform::InputEvent;

// Runs right and left, swings often and jumps now and then, so enemies come, are struck and
// drop what they carry.
platform::InputFrame fightInput(int f) {
  platform::InputFrame in;
  const auto key = [&](platform::Key k, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::keyDown : InputEvent::Type::keyUp;
    e.key = k;
    in.events.push_back(e);
  };
  const int phase = f % 240;
  if (phase == 1) key(platform::Key::right, true);
  if (phase == 100) key(platform::Key::right, false);
  if (phase == 120) key(platform::Key::left, true);
  if (phase == 220) key(platform::Key::left, false);
  if (f % 14 == 3) key(platform::Key::space, true);
  if (f % 14 == 6) key(platform::Key::space, false);
  if (f % 150 == 70) key(platform::Key::up, true);
  if (f % 150 == 76) key(platform::Key::up, false);
  return in;
}

std::string nameOf(art::SpriteId id) {
  return std::string(art::SpriteCatalog::instance().info(id).name);
}

TEST(SceneSprites, EverySpriteAFightShowsWasListedAtFrameZero) {
  for (int map = 0; map < 5; ++map) {
    SCOPED_TRACE(map);
    test::MapRun run(map);
    std::set<std::string> drawn;
    for (int f = 0; f < 4000; ++f) {
      run.runtime.step(fightInput(f), run.renderer);
      for (const platform::DrawCall& c : run.renderer.callsOf(platform::DrawKind::sprite)) {
        drawn.insert(nameOf(c.sprite));
      }
    }
    ASSERT_EQ(run.renderer.prepared().size(), 1u) << "listed once, at the scene's frame 0";
    const std::vector<art::SpriteId>& listed = run.renderer.prepared()[0];
    std::set<std::string> names;
    for (art::SpriteId id : listed) EXPECT_TRUE(names.insert(nameOf(id)).second) << nameOf(id);
    for (const std::string& name : drawn) EXPECT_TRUE(names.count(name)) << name << " not listed";
    // The fight reached what the list is for.
    for (const char* seen : {"enemyAttBottom", "beamHitUp", "spr_coin", "spr_normAttTop"}) {
      EXPECT_TRUE(drawn.count(seen)) << seen << " never drawn: the fight is too short";
    }
  }
}

}  // namespace
}  // namespace hop::game
