#pragma once
// The sparks that mark a strike: short effects that play their animation once where they are
// made and remove themselves. The rotation of the strike sparks follows the Spartan's facing.
#include <array>
#include <optional>
#include <string_view>

#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/core/kind_groups.hpp"

namespace hop::game {

enum class SparkKind {
  beamHitUp,
  beamHitDown,
  beamHitUpPlayer,
  beamHitUpPlayerL,
  beamHitUpL,
  beamHitDownL
};

struct SparkRow {
  std::string_view kind;  // also its sprite's name
  double rotationFacingRight, rotationFacingLeft;
  std::string_view sound;
};

inline constexpr std::array<SparkRow, 6> kSparkRows{{
    {"beamHitUp", 20, 160, "snd_swordHit"},
    {"beamHitDown", -20, 200, "snd_swordHit"},
    {"beamHitUpPlayer", 20, 20, "snd_playerIsHit"},
    {"beamHitUpPlayerL", 160, 160, "snd_playerIsHit"},
    {"beamHitUpL", 20, 160, "snd_swordHit"},
    {"beamHitDownL", -20, 200, "snd_swordHit"},
}};

class Spark : public engine::Entity {
 public:
  void onCreate() override;
  void update() override;

 protected:
  explicit Spark(const SparkRow& row) : row_(row) {}

 private:
  const SparkRow& row_;
};

template <SparkKind K>
class SparkN final : public Spark {
 public:
  static constexpr std::string_view kKind = kSparkRows[static_cast<std::size_t>(K)].kind;
  static constexpr Groups kGroups{Group::effect};
  static constexpr std::array<std::string_view, 1> kSprites{kKind};
  SparkN() : Spark(kSparkRows[static_cast<std::size_t>(K)]) {}
};

using BeamHitUp = SparkN<SparkKind::beamHitUp>;
using BeamHitDown = SparkN<SparkKind::beamHitDown>;
using BeamHitUpPlayer = SparkN<SparkKind::beamHitUpPlayer>;
using BeamHitUpPlayerL = SparkN<SparkKind::beamHitUpPlayerL>;
using BeamHitUpL = SparkN<SparkKind::beamHitUpL>;
using BeamHitDownL = SparkN<SparkKind::beamHitDownL>;

engine::Entity& createSpark(engine::World& world, SparkKind kind, double x, double y);

// The spark the first enemy struck by the current swing shows, from `beamHit`: none once a
// struck enemy has shown it (10) or for anything else.
std::optional<SparkKind> swingSpark(double beamHit);

}  // namespace hop::game
