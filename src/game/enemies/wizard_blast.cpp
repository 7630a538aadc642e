/*
 * Supplies the kind and hit values of a wizard's blast; its behaviour is inherited from
 * FallingBlast.
 */
#include "game/enemies/wizard_blast.hpp"

namespace hop::game {

namespace {

constexpr HitParams kBlastHit{1,  3, Side::left, Turn::keep, false, HitSpark::beamHitUpPlayerL,
                              25, 30};

}  // namespace

WizardBlast::WizardBlast(engine::EntityId maker) : FallingBlast(maker, kKind, kBlastHit) {}

}  // namespace hop::game
