#include "app/art_tools.hpp"

#include <iostream>
#include <string>

#include "art/app_icon.hpp"
#include "art/gallery.hpp"
#include "art/sounds.hpp"
#include "art/sprites.hpp"
#include "art/wav.hpp"
#include "platform/headless/png.hpp"

namespace hop::app {

namespace {

constexpr double kSheetPpu = 2;  // pixels per world unit in the written pictures

int writePicture(const art::Image& image, const std::string& file) {
  if (!platform::writePng(file, image)) {
    std::cerr << "hoplite: cannot write '" << file << "'\n";
    return 1;
  }
  return 0;
}

int gallery(const Options& o) {
  return writePicture(art::contactSheet(kSheetPpu), o.outFile);
}

int galleryAnim(const Options& o) {
  const art::SpriteId id = art::SpriteCatalog::instance().find(o.itemName);
  if (id == art::kNoSprite) {
    std::cerr << "hoplite: no sprite named '" << o.itemName << "'\n";
    return 2;
  }
  return writePicture(art::animationStrip(id, kSheetPpu), o.outFile);
}

int soundWav(const Options& o) {
  constexpr int kRate = 48000;
  for (const art::AudioCatalog* catalog :
       {&art::AudioCatalog::sounds(), &art::AudioCatalog::music()}) {
    const int id = catalog->find(o.itemName);
    if (id < 0) continue;
    if (!art::writeWav(o.outFile, catalog->render(id, kRate), kRate)) {
      std::cerr << "hoplite: cannot write '" << o.outFile << "'\n";
      return 1;
    }
    return 0;
  }
  std::cerr << "hoplite: no sound or music track named '" << o.itemName << "'\n";
  return 2;
}

}  // namespace

int runArtTool(const Options& o) {
  switch (o.mode) {
    case Mode::gallery:
      return gallery(o);
    case Mode::galleryAnim:
      return galleryAnim(o);
    case Mode::soundWav:
      return soundWav(o);
    case Mode::appIcon:
      return writePicture(art::appIcon(o.iconSize), o.outFile);
    default:
      return 2;
  }
}

}  // namespace hop::app
