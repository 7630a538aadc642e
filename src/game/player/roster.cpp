/*
 * Looks up a Spartan's fighting numbers and ten pose sprites in fixed tables, and reads from
 * storage which Spartan was chosen and which power-ups were bought. Lookups go through
 * validSpartan, so the index fits both kRoster and kWho, which must keep the same order of
 * Spartans. The power-ups are applied to a copy of the row, so the tables stay constant from run
 * to run.
 */
#include "game/player/roster.hpp"

#include <cmath>
#include <string>

#include "engine/ini_store.hpp"
#include "engine/tolerance.hpp"

namespace hop::game {

namespace {

// The columns follow the member order of SpartanStats: attackDamage1, attackDamage2, fastAttTime,
// lungeSpeed, jumpSpeed, xSpeedStart. Reordering that struct would silently change what these
// numbers mean.
constexpr std::array<SpartanStats, kSpartanCount> kRoster{{
    {1, 5, 10, 5, 8, 4},
    {1.3, 5.5, 10, 5, 8, 4},
    {1.15, 5.5, 8, 5, 8, 4},
    {1.25, 5.5, 8, 5, 8, 4},
    {1.35, 5.5, 11, 5.2, 8, 4},
    {1.25, 5.5, 8, 5, 8, 4},
    {1.15, 5.25, 6, 5.2, 8, 4},
    {1.2, 5.35, 9, 5, 8, 4},
}};

// The catalog names each Spartan's poses spr_<who><Pose>.
constexpr std::array<std::string_view, kSpartanCount> kWho{"norm", "cool",   "spear",     "axe",
                                                           "mace", "purple", "playerLeg", "med"};

art::SpriteId poseSprite(int spartan, std::string_view pose) {
  const auto& catalog = art::SpriteCatalog::instance();
  const std::string suffix(pose);
  art::SpriteId id =
      catalog.find("spr_" + std::string(kWho[static_cast<std::size_t>(spartan)]) + suffix);
  // If Spartan 0 has no such pose either, the result stays kNoSprite, so callers must still allow
  // for it.
  if (id == art::kNoSprite) id = catalog.find("spr_" + std::string(kWho[0]) + suffix);
  return id;
}

bool isOne(double v) {
  return engine::near(v, 1);
}

}  // namespace

int validSpartan(double value) {
  // The checks come before the cast because converting an out-of-range double to int is undefined.
  // 7 stays 7, while 2.5, 8 and -1 all give 0.
  if (!std::isfinite(value) || value != std::floor(value)) return 0;
  if (value < 0 || value >= kSpartanCount) return 0;
  return static_cast<int>(value);
}

const SpartanStats& rosterStats(int spartan) {
  return kRoster[static_cast<std::size_t>(validSpartan(spartan))];
}

PoseSet rosterPoses(int spartan) {
  const int s = validSpartan(spartan);
  PoseSet p;
  p.hold = poseSprite(s, "Hold");
  p.jump = poseSprite(s, "Jump");
  p.fall = poseSprite(s, "Fall");
  p.run = poseSprite(s, "Run");
  p.superCharge = poseSprite(s, "SuperCharge");
  p.superSwipe = poseSprite(s, "SuperSwipe");
  p.superAirHold = poseSprite(s, "SuperAirHold");
  p.superAir = poseSprite(s, "SuperAir");
  p.attTop = poseSprite(s, "AttTop");
  p.attBottom = poseSprite(s, "AttBottom");
  return p;
}

// For Spartan 0 with all three, the damages go from 1 and 5 to 2.2 and 6.8, jumpSpeed from 8 to 9,
// xSpeedStart from 4 to 5 and fastAttTime from 10 to 3.
SpartanStats withPowerUps(SpartanStats s, const PowerUps& p) {
  if (p.agility) {
    s.jumpSpeed += 1;
    s.xSpeedStart += 1;
  }
  // This replaces the roster value instead of lowering it, so every Spartan ends at 3 whether his
  // row says 6 or 11.
  if (p.attackSpeed) s.fastAttTime = 3;
  if (p.attackDamage) {
    s.attackDamage1 += 1.2;
    s.attackDamage2 += 1.8;
  }
  return s;
}

int readChosenSpartan(platform::Storage& storage) {
  engine::IniAccess ini(storage, "selectCharacter.ini");
  return validSpartan(ini.read("select", "character", 0));
}

PowerUps takePowerUps(platform::Storage& storage) {
  engine::IniAccess ini(storage, "powerUp.ini");
  PowerUps p;
  p.agility = isOne(ini.read("power", "purchase150", 0));
  p.attackSpeed = isOne(ini.read("power", "purchase200", 0));
  p.attackDamage = isOne(ini.read("power", "purchase250", 0));
  // The clearing must follow the reads. A second call would find zeroes, so the caller has to keep
  // the returned set.
  ini.write("power", "purchase150", 0);
  ini.write("power", "purchase200", 0);
  ini.write("power", "purchase250", 0);
  return p;
}

void publishPoses(GameState& s, const PoseSet& p) {
  s.playerHold = p.hold;
  s.playerJump = p.jump;
  s.playerFall = p.fall;
  s.playerRun = p.run;
  s.playerSuperCharge = p.superCharge;
  s.playerSuperSwipe = p.superSwipe;
  s.playerSuperAirHold = p.superAirHold;
  s.playerSuperAir = p.superAir;
  s.playerAttTop = p.attTop;
  s.playerAttBottom = p.attBottom;
}

std::string_view poseName(const PoseSet& p, art::SpriteId sprite) {
  // Poses without a sprite also hold kNoSprite, so without this test it would match the first
  // missing pose and return its name.
  if (sprite == art::kNoSprite) return {};
  const std::array<std::pair<art::SpriteId, std::string_view>, 10> names{{
      {p.hold, "playerHold"},
      {p.jump, "playerJump"},
      {p.fall, "playerFall"},
      {p.run, "playerRun"},
      {p.superCharge, "playerSuperCharge"},
      {p.superSwipe, "playerSuperSwipe"},
      {p.superAirHold, "playerSuperAirHold"},
      {p.superAir, "playerSuperAir"},
      {p.attTop, "playerAttTop"},
      {p.attBottom, "playerAttBottom"},
  }};
  for (const auto& [id, name] : names) {
    if (id == sprite) return name;
  }
  return {};
}

}  // namespace hop::game
