// Contacts: exact kinds, handler order, boxes that flip with the entity, and a broadphase
// that finds exactly the pairs a full comparison finds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/broadphase.hpp"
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

// Spread and clustered fields, with a few wide boxes (walls) among the small ones.
TEST(Contacts, BroadphaseFindsExactlyThePairsOfAFullComparison) {
  struct Layout {
    const char* name;
    double width, height;
    int walls;
  };
  const Layout layouts[] = {
      {"spread", 1200, 300, 0}, {"clustered", 80, 40, 0}, {"one band", 600, 10, 3}};
  for (const Layout& l : layouts) {
    engine::Random rng(99);
    std::vector<Hitter*> all;
    Harness h([&](World& w) {
      w.setContacts("hitterT", {"hitterT", "wallT"});
      for (int i = 0; i < 300; ++i) {
        auto& e = w.create<Hitter>(rng.uniform(0, l.width), rng.uniform(0, l.height));
        e.xscale = rng.uniform(0.5, 4);
        e.facingLeft = rng.uniform(0, 1) < 0.5;
        all.push_back(&e);
      }
      for (int i = 0; i < l.walls; ++i) {
        all.push_back(&w.create<Wall>(rng.uniform(-300, l.width), rng.uniform(0, l.height)));
      }
    });
    h.steps(2);
    std::size_t pairs = 0;
    for (Hitter* a : all) {
      if (a->kindName() != Hitter::kKind) continue;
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
      for (engine::EntityId id : expected) EXPECT_EQ(got.count(id), 1u) << l.name;
      EXPECT_EQ(got.size(), expected.size()) << l.name;
      pairs += expected.size();
    }
    EXPECT_GT(pairs, 0u) << l.name;  // the layout does make contacts
  }
}

// Boxes on cell borders, touching only within the tolerance, far off, or not finite: the grid
// finds what a full comparison finds. Most boxes are 32 wide, so cells are 64 and the pairs at
// 64 and 128 meet across a cell border by less than the tolerance.
TEST(Contacts, GridAgreesWithAFullComparisonOnOddBoxes) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<engine::Rect> boxes = {{31.9999995, 0, 63.9999995, 32},
                                     {64, 0, 96, 32},
                                     {0, 95.9999995, 32, 127.9999995},
                                     {0, 128, 32, 160},
                                     {-64, -64, -32, -32},
                                     {-32.0000005, -32, 0, 0},
                                     {-inf, 10, inf, 20},
                                     {nan, 0, 10, 10},
                                     {2e9, 0, 2e9 + 32, 32},
                                     {2e9 + 32, 5, 2e9 + 64, 37},
                                     {0, -3000, 4000, 30},
                                     {3000, 0, 3032, 32}};
  engine::Random rng(5);
  for (int i = 0; i < 200; ++i) {
    const double x = rng.uniform(-200, 200), y = rng.uniform(-200, 200);
    boxes.push_back({x, y, x + 32, y + 32});
  }
  std::set<engine::Broadphase::Pair> expected;
  for (std::uint32_t i = 0; i < boxes.size(); ++i) {
    for (std::uint32_t j = i + 1; j < boxes.size(); ++j) {
      if (engine::touching(boxes[i], boxes[j])) expected.insert({i, j});
    }
  }
  engine::Broadphase grid;
  std::vector<engine::Broadphase::Pair> got;
  grid.touchingPairs(boxes, got);
  EXPECT_EQ(std::set<engine::Broadphase::Pair>(got.begin(), got.end()), expected);
  EXPECT_EQ(got.size(), expected.size());  // none twice
}

// A crowd that pushes itself about in its handlers, asking for the nearest of its kind each
// time: the answer is always what a scan of every entity in creation order gives.
class Pusher : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "pusherT";
  std::vector<Pusher*>* all = nullptr;
  int* asked = nullptr;
  int* wrong = nullptr;
  void onCreate() override { setSprite("spr_coin"); }
  void onContact(engine::Entity& o) override {
    const double px = x + 20, py = y;
    engine::Entity* got = world().closest(kind(), px, py);
    engine::Entity* want = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (Pusher* p : *all) {
      if (!p->active() || p->removed()) continue;
      const double d = std::hypot(p->x - px, p->y - py);
      if (d < best) want = p, best = d;
    }
    ++*asked;
    if (got != want) ++*wrong;
    // Moves itself, its partner and the one it found (that one reported).
    x += 0.5;
    o.x -= 0.5;
    if (got != nullptr) {
      got->x += creationIndex() % 2 == 0 ? 3 : -3;
      world().noteMoved(*got);
    }
  }
};

TEST(Contacts, ClosestInTheContactPhaseMatchesAFullScan) {
  struct Layout {
    const char* name;
    double width, height;
    bool grid;  // on whole units, so many stand level or in the same place
  };
  const Layout layouts[] = {
      {"spread", 3000, 200, false}, {"clustered", 60, 30, false}, {"stacked", 40, 4, true}};
  for (const Layout& l : layouts) {
    engine::Random rng(17);
    std::vector<Pusher*> all;
    int asked = 0, wrong = 0;
    Harness h([&](World& w) {
      w.setContacts("pusherT", {"pusherT"});
      for (int i = 0; i < 200; ++i) {
        double x = rng.uniform(0, l.width), y = rng.uniform(0, l.height);
        if (l.grid) x = std::floor(x), y = std::floor(y);
        auto& p = w.create<Pusher>(x, y);
        p.all = &all;
        p.asked = &asked;
        p.wrong = &wrong;
        all.push_back(&p);
      }
    });
    for (int f = 0; f < 20; ++f) {
      if (f == 10) {
        all[3]->remove();  // gone, and one frozen: neither is found again
        all.erase(all.begin() + 3);
        h.world().freeze(*all[5]);
      }
      h.step();
    }
    EXPECT_GT(asked, 1000) << l.name;
    EXPECT_EQ(wrong, 0) << l.name;
  }
}

}  // namespace
}  // namespace hop::test
