#include "app/catalog_listing.hpp"

#include <cstdio>

#include "art/sounds.hpp"
#include "art/sprites.hpp"

namespace hop::app {

int listCatalog(std::ostream& out) {
  int standIns = 0;
  // One buffer serves every row; snprintf cuts a row at 511 characters rather than writing past
  // the end, and a cut row also loses its newline.
  char line[512];
  const auto& sprites = art::SpriteCatalog::instance();
  out << "sprites: " << sprites.count() << "\n";
  for (int i = 0; i < sprites.count(); ++i) {
    const art::SpriteInfo& s = sprites.info(i);
    std::snprintf(line, sizeof line,
                  "sprite %-28s frames %3d size %7.1f x %6.1f origin %6.1f,%6.1f "
                  "box %7.1f,%7.1f,%7.1f,%7.1f%s\n",
                  s.name.c_str(), s.frames, s.width, s.height, s.originX, s.originY, s.box.left,
                  s.box.top, s.box.right, s.box.bottom, s.standIn ? "  [stand-in]" : "");
    out << line;
    standIns += s.standIn ? 1 : 0;
  }
  for (const auto* cat : {&art::AudioCatalog::sounds(), &art::AudioCatalog::music()}) {
    // Both audio catalogues share this loop, and comparing addresses tells which one is being
    // listed.
    const bool music = cat == &art::AudioCatalog::music();
    out << (music ? "music: " : "sounds: ") << cat->count() << "\n";
    for (int i = 0; i < cat->count(); ++i) {
      const art::SoundInfo& s = cat->info(i);
      std::snprintf(line, sizeof line, "%s %-28s %7.2f s%s\n", music ? "music" : "sound",
                    s.name.c_str(), s.seconds, s.standIn ? "  [stand-in]" : "");
      out << line;
      standIns += s.standIn ? 1 : 0;
    }
  }
  out << "stand-ins: " << standIns << "\n";
  return standIns;
}

}  // namespace hop::app
