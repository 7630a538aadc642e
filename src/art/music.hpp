#pragma once
// The four music tracks, each one seamless loop (see sound_table.cpp for their lengths).
#include <vector>

namespace hop::art::music {

void menuMusic(int rate, std::vector<float>& out);  // calm and stately, D minor
void mapMusic1(int rate, std::vector<float>& out);  // shore and city: bright march, D major
void mapMusic2(int rate, std::vector<float>& out);  // countryside and volcano: driving, E minor
void mapMusic3(int rate, std::vector<float>& out);  // forest: slow and mysterious, A minor

}  // namespace hop::art::music
