// The kind registry: every built kind with its groups, the contact table those groups give
// (checked against the rules' table of who lands on what and who reacts to whom), and the
// kind names the rules use elsewhere, which must all be registered.
#include "game/core/kind_registry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/contact_table.hpp"
#include "game/core/map_run.hpp"
#include "game/core/map_table.hpp"
#include "game/core/spawn_director.hpp"
#include "game/core/spawners.hpp"

namespace hop::test {
namespace {

using game::Group;
using game::Groups;

// Expected groups by kind name, written by hand so the registry is compared with something
// independent of it. A single group converts to Groups by itself, while several need braces, and
// their order does not matter because groupList() brings both sides into the same order. The map
// is built on the first call and shared by reference afterwards. A newly built kind needs a line
// here, or the size comparison in the registry test fails.
const std::map<std::string, Groups>& expectedKinds() {
  static const std::map<std::string, Groups> kinds{
      {"init", Group::control},
      {"spawnEnemies", Group::control},
      {"timer", Group::control},
      {"spawnOrder", Group::control},
      {"player", Group::hero},
      {"camera", Group::control},
      {"coin", Group::pickup},
      {"heart", Group::pickup},
      {"beamHitUp", Group::effect},
      {"beamHitDown", Group::effect},
      {"beamHitUpPlayer", Group::effect},
      {"beamHitUpPlayerL", Group::effect},
      {"beamHitUpL", Group::effect},
      {"beamHitDownL", Group::effect},
      {"enemyNew", {Group::enemy, Group::arrowTarget}},
      {"healthEnemy", {Group::enemy, Group::healer}},
      {"heavyNew", {Group::enemy, Group::parrier, Group::arrowTarget, Group::crowdsHeavies}},
      {"wizard", {Group::enemy, Group::arrowTarget}},
      {"wizardBlast", Group::hostileShot},
      {"arrowEnemy", {Group::enemy, Group::arrowTarget}},
      {"arrowAim", Group::effect},
      {"arrow", {Group::hostileShot, Group::turnable}},
      {"arrowL", {Group::hostileShot, Group::turnable}},
      {"enemyFlyer", {Group::enemy, Group::flyer, Group::arrowTarget}},
      {"fireball", {Group::hostileShot, Group::fire}},
      {"fireballBlast", Group::burst},
      {"healthBar", Group::effect},
      {"rockMonster",
       {Group::enemy, Group::boss, Group::parrier, Group::arrowTarget, Group::crowdsHeavies}},
      {"bossMinator",
       {Group::enemy, Group::boss, Group::parrier, Group::arrowTarget, Group::crowdsHeavies}},
      {"bossLion", {Group::enemy, Group::boss, Group::parrier, Group::arrowTarget}},
      {"bossCyclops", {Group::enemy, Group::boss, Group::parrier, Group::arrowTarget}},
      {"volMonster", {Group::enemy, Group::boss}},
      {"rockMonsterBlast", Group::hostileShot},
      {"bossMinatorBlast", Group::hostileShot},
      {"bossLionBlast", Group::hostileShot},
      {"ground", Group::ground},
      {"groundGrass", {Group::ground, Group::grass}},
      {"ground2", {Group::ground, Group::highPlatform}},
      {"ground3", Group::ground},
      {"highWall", Group::ground},
      {"highWall2", Group::ground},
      {"hills1", Group::scenery},
      {"hills2", Group::scenery},
      {"hills3", Group::scenery},
      {"hills4", Group::scenery},
      {"hills5", Group::scenery},
      {"backgroundCliff1", Group::scenery},
      {"backgroundCliff2", Group::scenery},
      {"backgroundCliff3", Group::scenery},
      {"backgroundCliff4", Group::scenery},
      {"backgroundCliff5", Group::scenery},
      {"backgroundCliff6", Group::scenery},
      {"backgroundCliff7", Group::scenery},
      {"backgroundCliff8", Group::scenery},
      {"clouds", Group::scenery},
      {"clouds2", Group::scenery},
      {"clouds3", Group::scenery},
      {"clouds4", Group::scenery},
      {"clouds5", Group::scenery},
      {"clouds6", Group::scenery},
      {"end1", Group::scenery},
      {"end1Right", Group::scenery},
      {"end2", Group::scenery},
      {"end2Right", Group::scenery},
      {"end3", Group::scenery},
      {"end3Right", Group::scenery},
      {"pauseBtn", Group::ui},
      {"pauseResume", Group::ui},
      {"pauseOptions", Group::ui},
      {"pauseQuit", Group::ui},
      {"yesBtn", Group::ui},
      {"noBtn", Group::ui},
      {"optionsBack", Group::ui},
      {"soundLevel", Group::ui},
      {"musicLevel", Group::ui},
      {"results", Group::ui},
      {"restartButton", Group::ui},
      {"quitButton", Group::ui},
      {"optionsButtonDeath", Group::ui},
      {"leaderboardDeath", Group::ui},
      {"resultsBack", Group::ui},
      {"leaderboardScreen", Group::ui},
      {"leaderboardBack", Group::ui},
      {"rank", Group::ui},
      {"bonusCoin", Group::ui},
      {"startingOfGame", Group::control},
      {"menuInit", Group::control},
      {"title", Group::ui},
      {"startBtn", Group::ui},
      {"leaderboardBtn", Group::ui},
      {"optionsBtn", Group::ui},
      {"spartanCliff", Group::scenery},
      {"menuSpartan", Group::scenery},
      {"menuCliff1", Group::scenery},
      {"menuCliff2", Group::scenery},
      {"rope1", Group::scenery},
      {"rope2", Group::scenery},
      {"menuClouds1", Group::scenery},
      {"menuClouds2", Group::scenery},
      {"water1", Group::scenery},
      {"water2", Group::scenery},
      {"boat", Group::scenery},
      {"boat3", Group::scenery},
      {"boat2", Group::scenery},
      {"leftButton", Group::ui},
      {"rightButton", Group::ui},
      {"backButton", Group::ui},
      {"menuCoinCount", Group::ui},
      {"selectCharacter", Group::ui},
      {"selectStats", Group::ui},
      {"select", Group::ui},
      {"selectTheMap", Group::ui},
      {"leftButtonMap", Group::ui},
      {"rightButtonMap", Group::ui},
      {"backButtonMap", Group::ui},
      {"selectMap", Group::ui},
      {"buyPower250", Group::ui},
      {"buyPower200", Group::ui},
      {"buyPower150", Group::ui},
      {"powerUps", Group::ui},
      {"begin", Group::ui},
      {"backButtonPower", Group::ui},
      {"soundLevelOptions", Group::ui},
      {"musicLevelOptions", Group::ui},
      {"controls", Group::ui},
      {"backButtonOptions", Group::ui},
      {"tutorial", Group::ui},
      {"tutorial2", Group::ui},
      {"playerTut", Group::ui},
      {"playerTut2", Group::ui},
      {"startButtonTut", Group::ui},
      {"backButtonControls", Group::ui},
      {"showRank", Group::ui},
      {"backButtonRank", Group::ui},
  };
  return kinds;
}

// Turns a set of groups into text so that a failed comparison prints group names. It walks the
// group numbers from 0 to kGroupCount - 1, not the order of writing, so {enemy, arrowTarget} and
// {arrowTarget, enemy} give the same string. Two sets therefore compare equal here exactly when
// they hold the same groups, provided the group names differ. A comma goes in only once something
// has been written, so a single group stands alone.
std::string groupList(Groups g) {
  std::string out;
  for (int i = 0; i < game::kGroupCount; ++i) {
    if (!g.has(Group(i))) continue;
    if (!out.empty()) out += ",";
    out += game::groupName(Group(i));
  }
  return out;
}

// Compares the two lists in both directions with three checks. The first loop copies the registry
// into a map and catches repeated names, the second finds each expected name in it and compares
// the groups, and the final size check catches registered kinds that are not expected.
TEST(KindRegistry, ListsEveryBuiltKindOnceWithItsGroups) {
  std::map<std::string, Groups> seen;
  for (const game::KindEntry& s : game::gameKinds().built()) {
    // emplace() does not overwrite: for a name already in the map it returns false in second and
    // keeps the first groups. A repeated entry is thus reported here instead of vanishing in the
    // map.
    EXPECT_TRUE(seen.emplace(std::string(s.name), s.groups).second) << s.name << " twice";
  }
  for (const auto& [name, groups] : expectedKinds()) {
    const auto it = seen.find(name);
    // This has to be an ASSERT, since the next line reads through the iterator and must not run
    // when the name was not found.
    ASSERT_NE(it, seen.end()) << name << " is not registered";
    EXPECT_EQ(groupList(it->second), groupList(groups)) << name;
  }
  // Every expected name was found by now, so equal sizes mean that the registry has no others. One
  // extra built kind would make seen larger by one.
  EXPECT_EQ(seen.size(), expectedKinds().size());
}

// A kind leaves the planned list when its line is added, so its groups are written once.
TEST(KindRegistry, NoBuiltKindIsStillPlanned) {
  // find() answers for built kinds only and gives null for one that is merely planned, which is
  // what each name in the planned list must give.
  for (const game::PlannedKind& p : game::kPlannedKinds) {
    EXPECT_EQ(game::gameKinds().find(p.name), nullptr) << p.name << " is built and still planned";
  }
}

// The rules' table: every kind with a contact handler and the kinds it handles. Every pair of
// registered kinds not listed here has none.
const std::map<std::string, std::set<std::string>>& expectedContacts() {
  // Only the player's row uses this whole set. The other rows spell out their grounds because
  // nearly all leave one out: pickups lack ground2, soldiers and blasts lack groundGrass, and
  // flyers have no ground at all.
  static const std::set<std::string> allGrounds{"ground",  "groundGrass", "ground2",
                                                "ground3", "highWall",    "highWall2"};
  // The key is the kind that handles the contact and the set holds the kinds it meets, so a row
  // says nothing about the opposite direction. The coin lists the player, but the player's row has
  // no coin. Where both sides handle the meeting, as with heavyNew and rockMonster, both rows must
  // name each other. Names must be spelt exactly as registered, because the test looks up pairs of
  // registered kinds here.
  static const std::map<std::string, std::set<std::string>> table{
      // The Spartan lands on every ground kind.
      {"player", allGrounds},
      // Pickups: picked up by the Spartan; the high platform does not hold them.
      {"coin", {"player", "ground", "groundGrass", "ground3", "highWall", "highWall2"}},
      {"heart", {"player", "ground", "groundGrass", "ground3", "highWall", "highWall2"}},
      // Soldiers: the Spartan, every ground but the grass, and their own kind only.
      {"enemyNew", {"player", "ground", "ground2", "ground3", "highWall", "highWall2", "enemyNew"}},
      {"healthEnemy",
       {"player", "ground", "ground2", "ground3", "highWall", "highWall2", "healthEnemy"}},
      // Heavies also nudge the rock monster and the minotaur aside.
      {"heavyNew",
       {"player", "ground", "ground2", "ground3", "highWall", "highWall2", "heavyNew",
        "rockMonster", "bossMinator"}},
      // Bosses: like the soldiers; the two a heavy nudges meet heavies (and ignore them).
      {"rockMonster",
       {"player", "ground", "ground2", "ground3", "highWall", "highWall2", "rockMonster",
        "heavyNew", "bossMinator"}},
      {"bossMinator",
       {"player", "ground", "ground2", "ground3", "highWall", "highWall2", "bossMinator",
        "heavyNew", "rockMonster"}},
      {"bossLion", {"player", "ground", "ground2", "ground3", "highWall", "highWall2", "bossLion"}},
      {"bossCyclops",
       {"player", "ground", "ground2", "ground3", "highWall", "highWall2", "bossCyclops"}},
      {"volMonster",
       {"player", "ground", "ground2", "ground3", "highWall", "highWall2", "volMonster"}},
      {"wizard", {"player", "ground", "ground2", "ground3", "highWall", "highWall2", "wizard"}},
      {"arrowEnemy",
       {"player", "ground", "ground2", "ground3", "highWall", "highWall2", "arrowEnemy"}},
      // Blasts: the Spartan and every ground but the grass.
      {"wizardBlast", {"player", "ground", "ground2", "ground3", "highWall", "highWall2"}},
      {"rockMonsterBlast", {"player", "ground", "ground2", "ground3", "highWall", "highWall2"}},
      {"bossMinatorBlast", {"player", "ground", "ground2", "ground3", "highWall", "highWall2"}},
      {"bossLionBlast", {"player", "ground", "ground2", "ground3", "highWall", "highWall2"}},
      // Arrows: the same, and once turned back the arrow targets (not the healer).
      {"arrow",
       {"player", "ground", "ground2", "ground3", "highWall", "highWall2", "enemyNew", "heavyNew",
        "wizard", "arrowEnemy", "enemyFlyer", "rockMonster", "bossMinator", "bossLion",
        "bossCyclops"}},
      {"arrowL",
       {"player", "ground", "ground2", "ground3", "highWall", "highWall2", "enemyNew", "heavyNew",
        "wizard", "arrowEnemy", "enemyFlyer", "rockMonster", "bossMinator", "bossLion",
        "bossCyclops"}},
      // Flyers: the Spartan and their own kind, no ground.
      {"enemyFlyer", {"player", "enemyFlyer"}},
      // Fireballs: the Spartan and every ground, the grass too.
      {"fireball",
       {"player", "ground", "groundGrass", "ground2", "ground3", "highWall", "highWall2"}},
  };
  return table;
}

// Walks every ordered pair of built kinds, each kind with itself included, and compares
// hasContact() with the table. The pair coin, player must have a contact while player, coin must
// not. Since pairs without an entry are checked as well, a group change that gives some kind an
// unwanted contact fails here, not just one that loses a contact. No entity is created: the
// contacts are set and queried by kind.
TEST(KindRegistry, GroupsGiveTheRulesContactTableBetweenExactKinds) {
  engine::World world(engine::Services{}, 1);
  game::applyContactTable(world);
  const auto& built = game::gameKinds().built();
  for (const game::KindEntry& a : built) {
    const auto row = expectedContacts().find(std::string(a.name));
    for (const game::KindEntry& b : built) {
      // A kind without a row handles nothing, so want is false for each partner. The end() test
      // has to come first, because row->second may be read only when a row was found.
      const bool want = row != expectedContacts().end() && row->second.count(std::string(b.name));
      EXPECT_EQ(world.hasContact(engine::internKind(a.name), engine::internKind(b.name)), want)
          << a.name << " with " << b.name;
    }
  }
}

// The spawner table holds the enemies, and each makes an entity of its own kind.
TEST(KindRegistry, SpawnersAreTheEnemiesAndMakeTheirOwnKind) {
  MapRun run(0);
  run.withoutEnemies();
  std::vector<std::string> names;
  for (const auto& [name, spawner] : game::gameSpawners()) {
    names.push_back(name);
    // The count before the call is also the index of the first entity the spawner adds, as new
    // ones go to the end of the list. That entity must be the enemy itself. The check asks for
    // more entities, not exactly one more, so a spawner may add companions after it. The ASSERT
    // keeps the index below within the list.
    const std::size_t before = run.world().entities().size();
    spawner(run.world(), 0, 0);
    ASSERT_GT(run.world().entities().size(), before) << name;
    EXPECT_EQ(run.world().entities()[before]->kindName(), name);
  }
  // The comparison includes order: names are collected as gameSpawners() yields them, and the
  // expected list is alphabetical. These are the same eleven kinds that carry Group::enemy in
  // expectedKinds(), so a new enemy belongs in both places.
  EXPECT_EQ(names, (std::vector<std::string>{"arrowEnemy", "bossCyclops", "bossLion", "bossMinator",
                                             "enemyFlyer", "enemyNew", "healthEnemy", "heavyNew",
                                             "rockMonster", "volMonster", "wizard"}));
}

// A misspelt kind in a map's boss or a spawn director kind would never come.
TEST(KindRegistry, KindsTheRulesNameAreBuiltOrPlanned) {
  const game::KindRegistry& kinds = game::gameKinds();
  for (int m = 0; m < game::kMapCount; ++m) {
    const std::string_view boss = game::mapInfo(m).boss;
    EXPECT_TRUE(kinds.known(boss)) << "map " << m << " boss " << boss;
    // A boss may be listed as planned before it is built. Its groups then come from
    // plannedGroups(), otherwise from its registry entry, and in both cases they must include
    // Group::boss.
    const bool planned = std::any_of(kinds.planned().begin(), kinds.planned().end(),
                                     [&](const game::PlannedKind& p) { return p.name == boss; });
    const game::KindEntry* built = kinds.find(boss);
    EXPECT_TRUE(planned ? game::plannedGroups(boss).has(Group::boss)
                        : built->groups.has(Group::boss))
        << boss;
  }
  for (int k = 0; k < game::kSpawnKindCount; ++k) {
    const std::string_view name = game::SpawnDirector::kindName(game::SpawnKind(k));
    // known() accepts built and planned names alike. Stopping here on an unknown name keeps the
    // lines below from asking for the groups of a kind that is in neither list.
    ASSERT_TRUE(kinds.known(name)) << name;
    const game::KindEntry* built = kinds.find(name);
    // The built entry takes precedence, and the planned groups serve only when find() returned
    // null.
    const Groups groups = built ? built->groups : game::plannedGroups(name);
    EXPECT_TRUE(groups.has(Group::enemy)) << name << " is not an enemy the director can bring";
  }
  // The counterpart to the checks above: enemyNew is registered, yet the same letters in lower
  // case must be refused. Names are matched by case, and known() does not simply accept
  // everything.
  EXPECT_FALSE(kinds.known("enemynew"));
}

// Every entity a map scene makes while the Spartan is beaten down (soldiers, their bars,
// sparks, the healer his low health calls) is of a registered kind.
TEST(KindRegistry, EveryKindAMapSceneMakesIsRegistered) {
  for (int m = 0; m < game::kMapCount; ++m) {
    MapRun run(m);
    std::set<std::string> unregistered;
    // The world is inspected after every one of the 3001 frames, not just at the end, because
    // entities such as sparks may be gone again by then. The set keeps each unregistered name
    // once, however many frames it is seen in.
    for (int f = 0; f <= 3000; ++f) {
      run.runThrough(f);
      for (const auto& e : run.world().entities()) {
        if (game::gameKinds().entryOf(*e) == nullptr)
          unregistered.insert(std::string(e->kindName()));
      }
    }
    std::string names;
    for (const std::string& n : unregistered) names += " " + n;
    EXPECT_TRUE(unregistered.empty()) << "map " << m << ":" << names;
    // Guards against an empty pass: at least one healthEnemy or enemyNew must be present after the
    // last frame, which shows that the scene did bring in enemies. Either kind alone is enough.
    EXPECT_FALSE(run.ofKind("healthEnemy").empty() && run.ofKind("enemyNew").empty());
  }
}

}  // namespace
}  // namespace hop::test
