#pragma once
// Feedback that is drawing only: the flash of a struck figure, the shake of the picture when
// the Spartan is struck, the remnant an enemy leaves where it died, the sparkle of a pickup
// that lands and the white flash of a boss's death. None of it is an entity, none of it reads
// or writes a value the rules use, and its randomness comes from a stream of its own, so the
// state dump and every replay stay exactly as they are. Each effect is a mark with the global
// frame it was made in; drawing reads its age from the frame being drawn.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/entity.hpp"
#include "engine/random.hpp"
#include "engine/world.hpp"
#include "platform/renderer.hpp"

namespace hop::game {

// How a blow shows on the figure it struck.
enum class StrikeLook {
  flash,  // an enemy's damage frame: a hot tint for two frames
  glint,  // armour that does not flinch: a star of light over the body instead
  hurt    // the Spartan: a red tint that fades back
};

enum class RemnantSize { soldier, boss };

struct StrikeMark {
  engine::EntityId who = engine::kNoEntity;
  std::uint64_t at = 0;
  StrikeLook look = StrikeLook::flash;
};

// A small cloud of a remnant, relative to the body's centre.
struct Puff {
  double dx = 0, dy = 0;  // where it starts
  double driftX = 0;      // how far it spreads over its life
  double size = 0;        // radius at its fullest
};

struct Remnant {
  platform::SpriteDraw pose;  // the last pose, which fades and falls
  double centreX = 0, centreY = 0;
  std::uint64_t at = 0;
  RemnantSize size = RemnantSize::soldier;
  std::vector<Puff> puffs;
};

struct Sparkle {
  double x = 0, y = 0;
  std::uint64_t at = 0;
  platform::Color color{};
};

// Lives in frames: a mark of age `life` or more is gone.
inline constexpr int kFlashLife = 2;
inline constexpr int kGlintLife = 5;
inline constexpr int kHurtLife = 8;
inline constexpr int kRemnantLife = 14;
inline constexpr int kBossRemnantLife = 32;
inline constexpr int kSparkleLife = 12;
inline constexpr int kScreenFlashLife = 10;

int strikeLife(StrikeLook look);
int remnantLife(RemnantSize size);

class Effects {
 public:
  // Every mark goes: a new scene starts with none.
  void reset();

  void strike(engine::EntityId who, std::uint64_t frame, StrikeLook look);
  // A shake of the picture for a blow of `damage` health points; a stronger one in progress
  // is kept.
  void shake(std::uint64_t frame, double damage);
  void remnant(const platform::SpriteDraw& pose, double centreX, double centreY,
               std::uint64_t frame, RemnantSize size);
  void sparkle(double x, double y, std::uint64_t frame, platform::Color color);
  void flashScreen(std::uint64_t frame);

  // The latest live strike on `who`, or nothing.
  std::optional<StrikeMark> strikeOn(engine::EntityId who, std::uint64_t frame) const;
  // How far the picture is moved in this frame.
  engine::Shift shakeAt(std::uint64_t frame) const;
  // The opacity of the white over the whole screen, 0 when there is none.
  double screenFlashAt(std::uint64_t frame) const;
  const std::vector<StrikeMark>& strikes() const { return strikes_; }
  const std::vector<Remnant>& remnants() const { return remnants_; }
  const std::vector<Sparkle>& sparkles() const { return sparkles_; }
  // Drops every mark that is gone by `frame`.
  void forget(std::uint64_t frame);

 private:
  struct ShakeMark {
    std::uint64_t at = 0;
    double amplitude = 0;
    int frames = 0;
  };
  std::vector<StrikeMark> strikes_;
  std::vector<Remnant> remnants_;
  std::vector<Sparkle> sparkles_;
  std::optional<ShakeMark> shake_;
  std::optional<std::uint64_t> screenFlash_;
  engine::Random random_{kSeed};
  static constexpr std::uint64_t kSeed = 0x5eed'f1a5;
};

// The age of a mark made at `at` in `frame`, or nothing when it is not yet made or gone.
std::optional<int> ageOf(std::uint64_t at, std::uint64_t frame, int life);

// --- the hooks the kinds call (all do nothing in a world without the game's state) ---
// Kinds built on the enemy template get them from it: its draw is drawFigure, its damage
// timers call showStrike with its strikeLook(), and its death calls showDeath with its
// remnantSize(), which a boss overrides to answer boss. Anything else calls them itself.
// A blow's damage landed on `e` in this frame.
void showStrike(const engine::Entity& e, StrikeLook look);
// A blow on the Spartan: his red tint and the picture's shake, scaled by the damage.
void showSpartanHit(const engine::Entity& spartan, double damage);
// `e` dies and is removed in this frame: its remnant stays a little where it stood; a boss's
// is bigger and whitens the whole screen for a moment.
void showDeath(const engine::Entity& e, RemnantSize size);
// A pickup came to rest.
void showLanding(const engine::Entity& pickup, platform::Color color);

// --- drawing (effects_draw.cpp) ---
// The entity's sprite as it stands, tinted by a blow that struck it just now (a glint is
// drawn with the world's effects, over whatever stands in front of it).
void drawFigure(engine::Draw& d, const engine::Entity& e);
// A four-pointed star of light: two thin crossed bars.
void drawStar(engine::Draw& d, double x, double y, double arm, double thin, platform::Color c,
              double alpha);
// Remnants, glints and sparkles, in the world over every figure.
void drawWorldEffects(engine::Draw& d, engine::World& world);
// The white of a boss's death over the whole screen, in the overlay.
void drawScreenFlash(engine::Draw& d, engine::World& world, double width, double height);
// The coin counter's flash from its fading value: in step with the coin sound's two notes, a
// dip after the first and a second peak, gone when the sound ends.
double coinFlashOpacity(double counterAlpha);

}  // namespace hop::game
