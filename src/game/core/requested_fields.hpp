#pragma once
// Fields of other kinds that the requests of the run controller and the spawn director write. A
// kind that owns one of them inherits the matching holder next to its entity base, so the
// requester can reach the field of every live entity of the named kinds without knowing their
// classes.
namespace hop::game {

// Heavies and bosses: normal swings they take before they parry.
class HitCountHolder {
 public:
  virtual ~HitCountHolder() = default;
  double hitCount = 16;
};

// The Spartan: whether he may run during a swing.
class FastMoveHolder {
 public:
  virtual ~FastMoveHolder() = default;
  double goFastMove = 1;
};

// The Spartan: whether his second low-health healer call is open (the spawn director's
// healerTimer reopens it).
class HealerCallHolder {
 public:
  virtual ~HealerCallHolder() = default;
  double goOnceHealth2 = 1;
};

}  // namespace hop::game
