#include "app/art_tools.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "art/sounds.hpp"
#include "art/sprites.hpp"
#include "art/wav.hpp"
#include "platform/headless/png.hpp"
#include "platform/headless/soft_renderer.hpp"

namespace hop::app {

namespace {

constexpr double kCell = 150;    // world units per cell, label included
constexpr double kLabel = 16;    // room under each picture for its name
constexpr double kSheetPpu = 2;  // pixels per world unit in the written picture

struct Cell {
  art::SpriteId sprite;
  int frame;
  std::string label;
};

// Draws the cells in a grid, each picture shrunk to fit its cell, its label underneath.
art::Image drawSheet(const std::vector<Cell>& cells, int columns) {
  const auto& catalog = art::SpriteCatalog::instance();
  columns = std::max(1, std::min(columns, static_cast<int>(cells.size())));
  const int rows = static_cast<int>((cells.size() + columns - 1) / columns);
  const double w = columns * kCell, h = std::max(1, rows) * kCell;
  platform::SoftRenderer r(static_cast<int>(w * kSheetPpu), static_cast<int>(h * kSheetPpu));
  r.begin(w, h, {96, 104, 112});
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const double cx = static_cast<double>(i % columns) * kCell;
    const double cy = static_cast<double>(i / columns) * kCell;
    const art::SpriteInfo& info = catalog.info(cells[i].sprite);
    const double room = kCell - kLabel - 8;
    const double scale =
        std::min({1.0, room / std::max(1.0, info.width), room / std::max(1.0, info.height)});
    r.rect(cx + 2, cy + 2, cx + kCell - 2, cy + kCell - kLabel, {120, 128, 136}, 1);
    platform::SpriteDraw d;
    d.sprite = cells[i].sprite;
    d.frame = cells[i].frame;
    d.xscale = d.yscale = scale;
    d.x = cx + (kCell - info.width * scale) / 2 + info.originX * scale;
    d.y = cy + 4 + (room - info.height * scale) / 2 + info.originY * scale;
    r.sprite(d);
    platform::TextDraw t;
    t.font = art::Font::small;
    t.text = cells[i].label;
    t.x = cx + kCell / 2;
    t.y = cy + kCell - kLabel + 2;
    t.align = platform::HAlign::center;
    t.color = info.standIn ? platform::Color{255, 200, 60} : platform::Color{255, 255, 255};
    t.xscale = t.yscale =
        std::min(1.0, (kCell - 4) / std::max(1.0, platform::textWidth(t.font, t.text)));
    r.text(t);
  }
  r.end();
  return r.image();
}

int writeSheet(const std::vector<Cell>& cells, int columns, const std::string& file) {
  if (!platform::writePng(file, drawSheet(cells, columns))) {
    std::cerr << "hoplite: cannot write '" << file << "'\n";
    return 1;
  }
  return 0;
}

int gallery(const Options& o) {
  const auto& catalog = art::SpriteCatalog::instance();
  std::vector<Cell> cells;
  for (int i = 0; i < catalog.count(); ++i) {
    const art::SpriteInfo& info = catalog.info(i);
    cells.push_back({i, 0, info.name + (info.standIn ? " *" : "")});
  }
  return writeSheet(cells, 16, o.outFile);
}

int galleryAnim(const Options& o) {
  const auto& catalog = art::SpriteCatalog::instance();
  const art::SpriteId id = catalog.find(o.itemName);
  if (id == art::kNoSprite) {
    std::cerr << "hoplite: no sprite named '" << o.itemName << "'\n";
    return 2;
  }
  std::vector<Cell> cells;
  for (int f = 0; f < catalog.info(id).frames; ++f) {
    cells.push_back({id, f, o.itemName + " " + std::to_string(f)});
  }
  return writeSheet(cells, 10, o.outFile);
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
    default:
      return 2;
  }
}

}  // namespace hop::app
