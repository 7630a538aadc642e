#include "game/core/contact_table.hpp"

#include <array>

namespace hop::game {

namespace {

// Kinds in `who` (and in none of `whoNot`) handle contacts with kinds in `with` (and in none
// of `withNot`); with `sameKind`, only with entities of their own kind.
struct ContactRule {
  Groups who{}, whoNot{};
  Groups with{}, withNot{};
  bool sameKind = false;
};

constexpr std::array<ContactRule, 11> kRules{{
    // The Spartan lands on every ground kind.
    {.who = Group::hero, .with = Group::ground},
    // Pickups lie on every ground but the high platform, and are picked up by the Spartan.
    {.who = Group::pickup, .with = Group::ground, .withNot = Group::highPlatform},
    {.who = Group::pickup, .with = Group::hero},
    // Enemies land on every ground but the grass, which they pass through (flyers on none);
    // they react to the Spartan and nudge their own kind aside.
    {.who = Group::enemy, .whoNot = Group::flyer, .with = Group::ground, .withNot = Group::grass},
    {.who = Group::enemy, .with = Group::hero},
    {.who = Group::enemy, .sameKind = true},
    // Heavies also nudge the two heaviest bosses aside.
    {.who = Group::crowdsHeavies, .with = Group::crowdsHeavies},
    // Hostile shots strike the Spartan and stop on every ground but the grass.
    {.who = Group::hostileShot, .with = Group::hero},
    {.who = Group::hostileShot, .with = Group::ground, .withNot = Group::grass},
    // Fire bursts on the grass too.
    {.who = Group::fire, .with = Group::ground},
    // A shot he turned back strikes the first arrow target it meets.
    {.who = Group::turnable, .with = Group::arrowTarget},
}};

bool matches(Groups groups, Groups in, Groups notIn) {
  return groups.any(in) && !groups.any(notIn);
}

}  // namespace

bool handlesContact(const KindEntry& a, const KindEntry& b) {
  for (const ContactRule& r : kRules) {
    if (!matches(a.groups, r.who, r.whoNot)) continue;
    if (r.sameKind ? a.name == b.name : matches(b.groups, r.with, r.withNot)) return true;
  }
  return false;
}

void applyContactTable(engine::World& world, const KindRegistry& kinds) {
  for (const KindEntry& a : kinds.built()) {
    for (const KindEntry& b : kinds.built()) {
      if (handlesContact(a, b)) world.setContacts(a.name, {b.name});
    }
  }
}

}  // namespace hop::game
