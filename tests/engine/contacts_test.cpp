// Contacts: exact kinds, handler order, boxes that flip with the entity, and a broadphase
// that finds exactly the pairs a full comparison finds.
#include <gtest/gtest.h>

#include <set>

#include "engine/random.hpp"
#include "harness.hpp"

namespace hop::test {
namespace {

using engine::World;

class Hitter : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "hitterT";
  std::vector<engine::EntityId> touched;
  void onCreate() override { setSprite("spr_coin"); }  // box -8..8 around the origin
  void onContact(engine::Entity& o) override { touched.push_back(o.id()); }
};

class Target : public Hitter {
 public:
  static constexpr std::string_view kKind = "targetT";
};

class Other : public Hitter {
 public:
  static constexpr std::string_view kKind = "otherT";
};

TEST(Contacts, OnlyDeclaredExactKindsGetHandlers) {
  Hitter* h1 = nullptr;
  Target* t = nullptr;
  Other* o = nullptr;
  Harness h([&](World& w) {
    w.setContacts("hitterT", {"targetT"});
    h1 = &w.create<Hitter>(0, 0);
    t = &w.create<Target>(4, 0);
    o = &w.create<Other>(-4, 0);
  });
  h.steps(2);
  EXPECT_EQ(h1->touched, (std::vector<engine::EntityId>{t->id()}));  // not the otherT
  EXPECT_TRUE(t->touched.empty());                                   // targetT declared no handler
  EXPECT_TRUE(o->touched.empty());
}

TEST(Contacts, EdgesMeetingCountAsTouchingAndGapsDoNot) {
  struct Case {
    double dx, dy;
    bool touch;
  };
  const Case cases[] = {{16, 0, true}, {16.0000001, 0, true}, {16.01, 0, false},
                        {0, 16, true}, {0, -16.5, false},     {15, 15, true}};
  for (const Case& c : cases) {
    Hitter* a = nullptr;
    Harness h([&](World& w) {
      w.setContacts("hitterT", {"targetT"});
      a = &w.create<Hitter>(0, 0);
      w.create<Target>(c.dx, c.dy);
    });
    h.steps(2);
    EXPECT_EQ(!a->touched.empty(), c.touch) << c.dx << "," << c.dy;
  }
}

class Wall : public Hitter {
 public:
  static constexpr std::string_view kKind = "wallT";
  void onCreate() override { setSprite("spr_wall"); }
};

TEST(Contacts, BoxesFlipWithTheEntity) {
  // spr_wall's box spans 0..600 to the right of its origin; facing left it spans -600..0.
  Wall* wall = nullptr;
  Target* left = nullptr;
  Harness h([&](World& w) {
    w.setContacts("wallT", {"targetT"});
    wall = &w.create<Wall>(0, 0);
    left = &w.create<Target>(-300, 40);
  });
  h.steps(2);
  EXPECT_TRUE(wall->touched.empty());
  wall->facingLeft = true;
  h.step();
  EXPECT_EQ(wall->touched, (std::vector<engine::EntityId>{left->id()}));
}

TEST(Contacts, HandlersOfEarlierCreatedEntitiesRunFirst) {
  std::vector<std::string> log;
  Harness h([&](World& w) {
    w.setContacts("recorder", {"recorder"});
    // Placed right to left so the sweep order differs from creation order.
    const std::pair<const char*, double> placed[] = {{"first", 200}, {"second", 100}, {"third", 0}};
    for (const auto& [name, x] : placed) {
      w.create<Recorder>(x, 0, name, &log).setSprite("spr_wall");  // all three overlap
    }
  });
  h.step();
  log.clear();
  h.step();
  std::vector<std::string> contacts;
  for (const auto& l : log) {
    if (l.find("contact") != std::string::npos) contacts.push_back(l.substr(0, l.find(' ')));
  }
  EXPECT_EQ(contacts,
            (std::vector<std::string>{"first", "first", "second", "second", "third", "third"}));
}

TEST(Contacts, BroadphaseFindsExactlyThePairsOfAFullComparison) {
  engine::Random rng(99);
  std::vector<Hitter*> all;
  Harness h([&](World& w) {
    w.setContacts("hitterT", {"hitterT"});
    for (int i = 0; i < 300; ++i) {
      auto& e = w.create<Hitter>(rng.uniform(0, 1200), rng.uniform(0, 300));
      e.xscale = rng.uniform(0.5, 4);
      e.facingLeft = rng.uniform(0, 1) < 0.5;
      all.push_back(&e);
    }
  });
  h.steps(2);
  for (Hitter* a : all) {
    std::set<engine::EntityId> expected;
    engine::Rect ra, rb;
    h.world().boxOf(*a, ra);
    for (Hitter* b : all) {
      if (a == b) continue;
      h.world().boxOf(*b, rb);
      if (World::touching(ra, rb)) expected.insert(b->id());
    }
    // Only the last frame's contacts: each frame reports each pair once.
    std::multiset<engine::EntityId> got(a->touched.begin(), a->touched.end());
    for (engine::EntityId id : expected) EXPECT_EQ(got.count(id), 1u);
    EXPECT_EQ(got.size(), expected.size());
  }
}

}  // namespace
}  // namespace hop::test
