/*
 * Declares painters that share one signature, so a boss's Look can hold one as its head and
 * another as its torsoMark, each painted using that Look's colours.
 */
#pragma once
// Boss heads and marks, for the boss painters.
#include "art/gear.hpp"

namespace hop::art {

void headGolem(Canvas& c, const Look& look, double size);
void headCyclops(Canvas& c, const Look& look, double size);
void headBull(Canvas& c, const Look& look, double size);
void headLion(Canvas& c, const Look& look, double size);
void headMagma(Canvas& c, const Look& look, double size);
void markLava(Canvas& c, const Look& look, double size);
void markCracks(Canvas& c, const Look& look, double size);
void markFur(Canvas& c, const Look& look, double size);

}  // namespace hop::art
