#pragma once
// Bosses in a real map scene with the real Spartan, the director kept quiet: a boss of any of
// the five kinds by name, settled on the floor beside him with its first decision made and its
// walks and approaches stopped, so a test starts exactly the action it looks at.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/bosses/boss_template.hpp"
#include "game/core/kind_registry.hpp"
#include "game/enemies/enemy_run.hpp"

namespace hop::test {

inline constexpr std::string_view kBossKinds[] = {"rockMonster", "bossMinator", "bossLion",
                                                  "bossCyclops", "volMonster"};

inline game::BossTemplate& placeBoss(EnemyRun& e, std::string_view kind, double dx) {
  const game::KindEntry* entry = game::gameKinds().find(kind);
  EXPECT_NE(entry, nullptr) << kind;
  const std::size_t before = e.world().entities().size();
  entry->spawn(e.world(), e.p().x + dx, e.standY());
  return static_cast<game::BossTemplate&>(*e.world().entities()[before]);
}

// Standing still `dx` from him, facing him, nothing pending but gravity and its moves.
inline game::BossTemplate& settledBoss(EnemyRun& e, std::string_view kind, double dx) {
  game::BossTemplate& b = placeBoss(e, kind, dx);
  e.steps(6);
  for (game::EnemyTimer t :
       {game::EnemyTimer::walkLeft, game::EnemyTimer::walkRight, game::EnemyTimer::approachFromLeft,
        game::EnemyTimer::approachFromRight}) {
    b.disarmTimer(t);
  }
  return b;
}

inline art::SpriteId spriteNamed(std::string_view name) {
  return art::SpriteCatalog::instance().find(name);
}

inline int stops(const EnemyRun& e, std::string_view name) {
  int n = 0;
  for (const auto& c : e.r.run.runtime.world().sound().log()) n += c.op == "stop" && c.name == name;
  return n;
}

// The offsets (frames after a start) at which things first happen.
class Marks {
 public:
  void mark(const std::string& what, bool now, int offset) {
    if (now && !at_.count(what)) at_[what] = offset;
  }
  // Each sound's first play after the start.
  void sounds(const EnemyRun& e, const std::vector<std::string_view>& names, int offset) {
    for (std::string_view s : names) {
      auto& n = plays_[std::string(s)];
      mark(std::string(s), e.plays(s) > n, offset);
      n = e.plays(s);
    }
  }
  void startSounds(const EnemyRun& e, const std::vector<std::string_view>& names) {
    for (std::string_view s : names) plays_[std::string(s)] = e.plays(s);
  }
  void expect(const std::map<std::string, int>& want) const {
    for (const auto& [what, offset] : want) {
      ASSERT_TRUE(at_.count(what)) << what << " never happened";
      EXPECT_EQ(at_.at(what), offset) << what;
    }
  }

 private:
  std::map<std::string, int> at_;
  std::map<std::string, int> plays_;
};

}  // namespace hop::test
