// Creating and removing entities during a frame, handles, queries and freezing by kind.
#include <gtest/gtest.h>

#include "harness.hpp"

namespace hop::test {
namespace {

using engine::World;

class Soldier : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "soldierT";
  int updates = 0;
  void update() override { ++updates; }
};

// A different kind built on the same class: queries must not mix them up.
class Healer : public Soldier {
 public:
  // Hides the inherited kKind; without it Healer::kKind would be "soldierT" and the two could not
  // be told apart by kind.
  static constexpr std::string_view kKind = "healerT";
};

TEST(Entities, CreatedDuringAFrameJoinTheLaterPhasesOfThatFrame) {
  std::vector<std::string> log;
  Harness h([&](World& w) {
    auto& maker = w.create<Recorder>(0, 0, "maker", &log);
    maker.onFire = [&](Recorder& self, int) {
      auto& child = self.world().create<Recorder>(0, 0, "child", &log);
      child.arm(Recorder::Timer::a, 1);  // armed in phase 1: not this frame
    };
    maker.arm(Recorder::Timer::a, 1);
  });
  h.step();
  // The timer runs out in the second step, so the entries logged up to here are dropped.
  log.clear();
  h.step();
  // The child is created inside the maker's timer call, then follows the maker in update, draw and
  // overlay. Its own timer is absent until the next step.
  EXPECT_EQ(log, (std::vector<std::string>{"maker timer a", "child create", "maker update",
                                           "child update", "maker draw", "child draw",
                                           "maker overlay", "child overlay"}));
  log.clear();
  h.step();
  EXPECT_EQ(log.front(), "child timer a");
}

TEST(Entities, RemovedEntitiesStopAtOnceAndTheirHandlesGoStale) {
  std::vector<std::string> log;
  Recorder* victim = nullptr;
  Harness h([&](World& w) {
    auto& killer = w.create<Recorder>(0, 0, "killer", &log);
    victim = &w.create<Recorder>(0, 0, "victim", &log);
    // The killer was created first and updates first, so the victim is removed before its own turn
    // in the same phase and logs nothing.
    killer.onUpdate = [&](Recorder&) {
      if (victim) victim->remove();
    };
  });
  h.step();
  const engine::EntityId id = victim->id();
  log.clear();
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"killer update", "killer draw", "killer overlay"}));
  EXPECT_EQ(h.world().get(id), nullptr);
  // The callback reads this variable by reference; clearing it keeps the next step from calling
  // remove() on an entity that is already gone.
  victim = nullptr;
  h.step();
  EXPECT_EQ(h.world().entities().size(), 1u);
  EXPECT_EQ(h.world().get(engine::kNoEntity), nullptr);
  EXPECT_EQ(h.world().get(987654), nullptr);
}

TEST(Entities, QueriesUseExactKindsAndSkipFrozenOnes) {
  Soldier* far = nullptr;
  Soldier* tieA = nullptr;
  Healer* healer = nullptr;
  Harness h([&](World& w) {
    far = &w.create<Soldier>(500, 0);
    tieA = &w.create<Soldier>(100, 0);
    w.create<Soldier>(-100, 0);  // as near as tieA: the earlier one wins
    healer = &w.create<Healer>(1, 0);
  });
  h.step();
  World& w = h.world();
  EXPECT_EQ(w.count<Soldier>(), 3);
  EXPECT_EQ(w.count<Healer>(), 1);
  // The healer at x=1 is nearer, but it is of another kind although its class derives from
  // Soldier.
  EXPECT_EQ(w.nearest<Soldier>(0, 0), tieA);
  EXPECT_EQ(w.nearest<Healer>(1000, 0), healer);
  EXPECT_EQ(w.get<Healer>(far->id()), nullptr);
  EXPECT_EQ(w.get<Soldier>(far->id()), far);
  int seen = 0;
  for (Soldier& s : w.each<Soldier>()) seen += &s == far ? 100 : 1;
  // 100 for far plus 1 for each of the two other soldiers; a healer in the walk would make it 103.
  EXPECT_EQ(seen, 102);
  w.freeze(*tieA);
  EXPECT_EQ(w.count<Soldier>(), 2);
  // From x=90 the frozen tieA would be 10 away. Without it, the soldier at -100 is 190 away and
  // beats far at 410.
  EXPECT_EQ(w.nearest<Soldier>(90, 0)->x, -100);
  healer->remove();
  EXPECT_FALSE(w.exists<Healer>());
  EXPECT_EQ(w.nearest<Healer>(0, 0), nullptr);
}

TEST(Entities, FreezeAllExceptThenActivateByKind) {
  Soldier* s = nullptr;
  Healer* hl = nullptr;
  Recorder* keep = nullptr;
  Harness h([&](World& w) {
    keep = &w.create<Recorder>(0, 0, "keep", nullptr);
    s = &w.create<Soldier>(0, 0);
    hl = &w.create<Healer>(0, 0);
  });
  h.step();
  h.world().freezeAllExcept({keep});
  s->x = 42;
  h.steps(3);
  // Still 0 after four steps: the first step runs no update, and the three after it skip the
  // frozen soldier.
  EXPECT_EQ(s->updates, 0);
  EXPECT_DOUBLE_EQ(s->x, 42);  // frozen entities keep every field
  EXPECT_FALSE(s->active());
  EXPECT_TRUE(keep->active());
  // Activation goes by exact kind too, so the healer wakes and the soldier stays frozen.
  h.world().activate("healerT");
  h.steps(2);
  EXPECT_EQ(hl->updates, 2);
  EXPECT_EQ(s->updates, 0);
  h.world().activateAll();
  h.step();
  EXPECT_EQ(s->updates, 1);
}

}  // namespace
}  // namespace hop::test

namespace hop::test {
namespace {

class Dropper : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "dropperT";
};

// A kind first created while another kind's entities are being walked.
class FirstOfItsKind : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "firstOfItsKindT";
};

// The walk has to stay valid while the world grows under it, both by kinds it has not held before
// and by many entities of another kind.
TEST(Entities, WalkingAKindSurvivesCreatingEntitiesOfNewKindsAndOfTheSameKind) {
  Harness h([](engine::World& w) {
    for (int i = 0; i < 3; ++i) w.create<Dropper>(i, 0);
  });
  h.step();
  int seen = 0;
  for (Dropper& d : h.world().each<Dropper>()) {
    ++seen;
    h.world().create<FirstOfItsKind>(d.x, 1);
    for (int k = 0; k < 40; ++k) h.world().create<Recorder>(0, 0, "r", nullptr);
    // Guarded to the first pass, since an addition on every pass would keep extending the walk.
    if (seen == 1) h.world().create<Dropper>(99, 0);  // joins the walk at its end
  }
  // Three droppers from the setup and the one added on the way. Each pass also made one
  // FirstOfItsKind, hence 4 of those.
  EXPECT_EQ(seen, 4);
  EXPECT_EQ(h.world().count<FirstOfItsKind>(), 4);
}

}  // namespace
}  // namespace hop::test
