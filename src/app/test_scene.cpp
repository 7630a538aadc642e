/*
 * Adds a small scene named "test" that tries out the runtime: a mover that walks, jumps and lands,
 * balls that run from side to side, and an overlay with touch zones. buildTestScene names the
 * contact pairs that the mover's onContact answers, then creates the entities. Positions in y grow
 * downward, while vspeed counts upward.
 */
#include "app/test_scene.hpp"

#include <array>
#include <cstdio>
#include <string>

#include "engine/draw.hpp"
#include "engine/tolerance.hpp"
#include "game/game.hpp"

namespace hop::app {

namespace {

using engine::Entity;
using engine::Key;

class TestGround : public Entity {
 public:
  static constexpr std::string_view kKind = "testGround";
  void onCreate() override { setSprite("spr_wall"); }
};

class TestMover : public Entity {
 public:
  static constexpr std::string_view kKind = "testMover";
  enum class Timer { blink };
  TestMover() {
    static constexpr std::array<std::string_view, 1> names{"blink"};
    declareTimers(names);
  }
  void onCreate() override {
    setSprite("spr_heart");
    xscale = yscale = 2;
  }
  void onKeyHeld(Key k) override {
    // The comma makes both assignments depend on the one if.
    if (k == Key::left) x -= 3, facingLeft = true;
    if (k == Key::right) x += 3, facingLeft = false;
  }
  void onKeyPressed(Key k) override {
    if (k == Key::up && onGround_) {
      // At 0.4 less in each update, a speed of 8 is used up after about 20 of them, the top of the
      // jump.
      vspeed = 8;
      world().sound().play("snd_jump");
    }
  }
  void update() override {
    vspeed -= 0.4;
    // Cleared in each update and set again only by a ground contact, so the mover cannot jump once
    // it has left the ground.
    onGround_ = false;
    auto& view = world().view();
    // Half a view to the left of the mover keeps it in the middle of the screen.
    view.x = x - view.w / 2;
  }
  void onContact(Entity& other) override {
    // Only a falling or resting mover lands; while it still rises, the contact is passed over and
    // the jump is not cut short.
    if (other.kindName() == "testGround" && vspeed <= 0) {
      engine::Rect box;
      world().boxOf(other, box);
      y = box.top - 16;
      // Without this the pull of each update would add up while the mover stands.
      vspeed = 0;
      onGround_ = true;
    } else if (other.kindName() == "testBall") {
      ++touches_;
      arm(Timer::blink, 10);
      alpha = 0.5;
    }
  }
  // Blink is the only timer declared, so the index needs no test.
  void onTimer(int) override { alpha = 1; }
  void describe(engine::Fields& f) const override {
    f.add("onGround", onGround_);
    f.add("touches", touches_);
  }

 private:
  bool onGround_ = false;
  int touches_ = 0;
};

class TestBall : public Entity {
 public:
  static constexpr std::string_view kKind = "testBall";
  void onCreate() override {
    setSprite("spr_coin");
    animSpeed = 0.25;
    // Both draws come from the world's own stream, so adding, dropping or swapping one changes
    // what later draws give for the same seed.
    speed = world().random().uniform(1, 3);
    direction = world().random().uniform(0, 1) < 0.5 ? 0 : 180;
  }
  void update() override {
    // 180 - direction swaps 0 and 180. Putting x back on the limit, where the test is false, keeps
    // the ball from being turned again at once.
    if (x < 20 || x > 1180) direction = 180 - direction, x = x < 20 ? 20 : 1180;
  }
};

class TestHud : public Entity {
 public:
  static constexpr std::string_view kKind = "testHud";
  void onCreate() override {
    const auto& v = world().view();
    // Centres as shares of the view's width, the same shares that drawOverlay uses for the
    // buttons, so change both together. In a view 600 wide the left zone runs from 0 to 120 and
    // the right one from 120 to 240.
    const std::array<std::pair<Key, double>, 4> zones{
        {{Key::left, 0.1}, {Key::right, 0.3}, {Key::space, 0.7}, {Key::up, 0.9}}};
    for (const auto& [key, at] : zones) {
      world().addVirtualKey(key, at * v.w - 60, v.h * 0.5, at * v.w + 60, v.h);
    }
  }
  void drawOverlay(engine::Draw& d) override {
    const auto& v = world().view();
    const std::array<std::pair<const char*, double>, 4> buttons{{{"spr_leftBtn", 0.1},
                                                                 {"spr_rightBtn", 0.3},
                                                                 {"spr_attackBtn", 0.7},
                                                                 {"spr_jumpBtn", 0.9}}};
    const auto& catalog = art::SpriteCatalog::instance();
    for (const auto& [name, at] : buttons) {
      d.sprite(catalog.find(name), 0, at * v.w, v.h - 35, 0.8);
    }
    d.roundRect(8, 8, 210, 40, 6, {0, 0, 0}, 0.6);
    platform::TextDraw t;
    t.font = art::Font::caption;
    t.text = "Hoplite runtime test";
    t.x = 16;
    t.y = 14;
    t.color = {255, 255, 255};
    d.text(t);
    char clock[16];
    // Counts 60 frames to a second: frame 4500 is second 75 and shows as 01:15. Minutes wrap at
    // 100, which keeps them to two digits.
    const auto seconds = world().sceneFrame() / 60;
    std::snprintf(clock, sizeof clock, "%02u:%02u", static_cast<unsigned>(seconds / 60 % 100),
                  static_cast<unsigned>(seconds % 60));
    t.text = clock;
    t.font = art::Font::time;
    t.align = platform::HAlign::right;
    t.x = v.w - 12;
    t.y = 12;
    t.color = {20, 20, 20};
    d.text(t);
    // Fills over 300 frames and starts again: at frame 450 the share is 150 / 300, or half.
    d.bar(v.w * 0.5 - 60, 14, v.w * 0.5 + 60, 24,
          static_cast<double>(world().sceneFrame() % 300) / 300.0, {40, 40, 40}, {200, 30, 30},
          {40, 200, 60});
  }
};

void buildTestScene(engine::World& world) {
  game::computeScreen(world);
  world.setBackground({120, 180, 230});
  world.setContacts("testMover", {"testGround", "testBall"});
  const double h = world.view().h;
  world.create<TestHud>(0, 0);
  for (int i = 0; i < 2; ++i) world.create<TestGround>(i * 600.0, h - 80).depth = 10;
  world.create<TestMover>(600, h - 200);
  // Six balls 180 apart at three repeating heights: ball 4 stands at x 820 and y h - 120.
  for (int i = 0; i < 6; ++i) world.create<TestBall>(100 + i * 180.0, h - 96 - (i % 3) * 24.0);
}

}  // namespace

void addTestScene(engine::Runtime& runtime) {
  runtime.addScene("test", buildTestScene);
}

}  // namespace hop::app
