// The in-run interface: touch buttons, pause icon, health plate and heart, coin counter,
// power-up icons and the bonus coin.
#include <cmath>
#include <string_view>

#include "art/effects.hpp"
#include "art/glyphs.hpp"
#include "art/paint.hpp"

namespace hop::art {

namespace {

constexpr Rgba kInk{34, 26, 32, 255};
constexpr Rgba kCream{250, 240, 214, 255};
constexpr Rgba kBronze{214, 150, 62, 255};
constexpr Rgba kGold{250, 200, 60, 255};
constexpr Rgba kGoldDark{196, 130, 30, 255};

// The match is case-sensitive and finds the part anywhere in the name, so "Speed" does not match a
// name spelt with "speed".
bool has(std::string_view name, std::string_view part) {
  return name.find(part) != std::string_view::npos;
}

// A round touch button: a rim, a face and a mark; pressed buttons sit lower and darker.
void roundButton(Canvas& c, double r, Rgba face, bool pressed) {
  // The rim stops 1.5 short of r, leaving a margin for its outline inside the sprite.
  Path rim;
  rim.circle({0, 0}, r - 1.5);
  c.part(rim, material(pressed ? mix(kBronze, kInk, 0.45) : kBronze), 1.4, 2.0);
  Path inner;
  // y grows downwards. Pressing drops the face by 1.2 within a rim that stays put, so the 4.5 of
  // rim seen all round becomes 5.7 above and 3.3 below.
  inner.circle({0, pressed ? 1.2 : 0}, r - 6);
  c.part(inner, material(pressed ? mix(face, kInk, 0.45) : face), 0.9, pressed ? 1.0 : 3.0);
}

// A dir of 1 puts the tip at x = -7, pointing left; -1 mirrors every x, so the tip lands at 7 and
// the arrow points right.
void arrowMark(Canvas& c, double dir, double y, Rgba fill) {
  Path a;
  a.polygon({{-7 * dir, y},
             {4 * dir, y - 10},
             {4 * dir, y - 4},
             {9 * dir, y - 4},
             {9 * dir, y + 4},
             {4 * dir, y + 4},
             {4 * dir, y + 10}});
  c.part(a, material(fill), 1.1, 1.4);
}

// The sword is laid out along the x axis, tip at 13 and grip end at -18, and the canvas slants it.
// The shift comes before the turn, so y moves the mark straight down rather than along the blade;
// pop keeps both from later drawing.
void swordMark(Canvas& c, double y, Rgba fill) {
  c.push();
  c.translate(0, y);
  c.rotate(-45);
  Path blade;
  blade.polygon({{-11, -2.2}, {9, -2.2}, {13, 0}, {9, 2.2}, {-11, 2.2}});
  c.part(blade, material(fill), 1.0, 1.0);
  // Drawn after the blade to cover its square end at -11.
  Path guard;
  guard.roundRect(-12.5, -6, -9.5, 6, 1.2);
  c.part(guard, material(kGold), 1.0, 0.8);
  Path grip;
  grip.roundRect(-18, -1.8, -12.5, 1.8, 1.4);
  c.part(grip, material({132, 86, 48, 255}), 1.0, 0.6);
  c.pop();
}

// Both chevrons share one path, so they get the same fill and outline. Together they span y - 15
// to y + 9, which centres them 3 above y.
void jumpMark(Canvas& c, double y, Rgba fill) {
  Path chevrons;
  chevrons.polygon({{-10, y + 3}, {0, y - 7}, {10, y + 3}, {10, y + 9}, {0, y - 1}, {-10, y + 9}});
  chevrons.polygon(
      {{-10, y - 5}, {0, y - 15}, {10, y - 5}, {10, y - 1}, {0, y - 10}, {-10, y - 1}});
  c.part(chevrons, material(fill), 1.0, 1.2);
}

void pauseMark(Canvas& c, bool pressed) {
  Path plate;
  plate.roundRect(-15, -15, 15, 15, 6);
  c.part(plate, material(pressed ? mix(kBronze, kInk, 0.4) : kBronze), 1.3, 1.8);
  Path bars;
  bars.roundRect(-7, -8, -2, 8, 1.5).roundRect(2, -8, 7, 8, 1.5);
  c.part(bars, material(kCream), 0.9, 0.8);
}

}  // namespace

// The sprite's name alone picks the look. The tests run in order, attack, then jump, then arrow,
// and the same two flags choose both face colour and mark, so the two agree.
void paintHudButton(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  const std::string_view n = def.name;
  const bool pressed = has(n, "Dark");
  if (n == "spr_pauseBtn") {
    pauseMark(c, false);
    return;
  }
  // Half the shorter side keeps the circle inside a sprite that is not square: 60 by 48 gives r =
  // 24, a rim of 22.5 and a face of 18.
  const double r = 0.5 * std::min(def.width, def.height);
  const bool attack = has(n, "Xbtn") || has(n, "attack");
  const bool jump = has(n, "Abtn") || has(n, "jump");
  const Rgba face = attack ? Rgba{196, 44, 40, 255}
                    : jump ? Rgba{52, 130, 200, 255}
                           : Rgba{92, 84, 78, 255};
  roundButton(c, r, face, pressed);
  // The same 1.2 drop as the face in roundButton, so the mark moves with it; change both together.
  const double y = pressed ? 1.2 : 0;
  const Rgba mark = pressed ? Rgba{210, 200, 180, 255} : kCream;
  if (attack) {
    swordMark(c, y, mark);
  } else if (jump) {
    // The extra 3 makes up for the chevrons being centred 3 above the y they are given.
    jumpMark(c, y + 3, mark);
  } else {
    // A name without "left" gets the right-pointing arrow, whatever else it says.
    arrowMark(c, has(n, "left") ? 1 : -1, y, mark);
  }
}

// The dark plate the health meter is drawn on; the heart sits on its round end.
void paintHealthPlate(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  Path plate;
  // The plate starts at x = 14, under the disc that reaches 16.5, so no gap shows between them.
  // The disc must be drawn last to cover that end.
  plate.roundRect(14, -11.5, 176, 11.5, 6);
  c.part(plate, material({70, 50, 44, 255}), 1.3, 1.6);
  Path groove;
  groove.roundRect(26, -8.5, 172, 8.5, 3);
  c.fill(groove, Rgba{24, 16, 20, 255});
  Path disc;
  disc.circle({0, 0}, 16.5);
  c.part(disc, material(kBronze), 1.3, 2.0);
}

void paintHeartIcon(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  c.part(heartShape({0, 0.5}, 10.5), material({226, 40, 60, 255}), 1.2, 2.4);
  Path shine;
  shine.ellipse({-4.6, -3.8}, 2.4, 1.4, -30);
  c.fill(shine, withAlpha({255, 255, 255, 255}, 0.85));
}

// A cream plate for the coin count, with the coin at its right end.
void paintCoinCounter(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  // The flash keeps the plate's shape and the coin's centre, so with the same origin it lines up
  // with the normal counter.
  const bool flash = def.name == "spr_coinFlash";
  Path plate;
  plate.roundRect(-82, -15.5, 38, 15.5, 8);
  if (flash) {
    c.fill(plate, withAlpha({255, 250, 200, 255}, 0.9));
    Path glow;
    glow.circle({26, 0}, 15);
    c.fill(glow, withAlpha({255, 255, 255, 255}, 0.9));
    return;
  }
  c.part(plate, material(kCream), 1.3, 1.6);
  Path edge;
  // The edge sits 0.5 to the right of the face and is 2 larger, so the dark rim shows 1.5 wide on
  // the left and 2.5 on the right, which gives the coin thickness.
  edge.circle({26.5, 0}, 11);
  c.part(edge, material(kGoldDark), 1.1, 1.0);
  Path face;
  face.circle({26, 0}, 9);
  c.part(face, material(kGold), 0, 2.0);
  Path ring;
  ring.circle({26, 0}, 5.6);
  c.stroke(ring, 1.1, kGoldDark, true);
}

void paintPowerIcon(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  const std::string_view n = def.name;
  // Colour and mark are chosen by the same two tests in the same order, here and below; a new icon
  // needs a case in both. Other names get the red face and the sword.
  const Rgba face = has(n, "agility") ? Rgba{70, 170, 90, 255}
                    : has(n, "Speed") ? Rgba{60, 130, 210, 255}
                                      : Rgba{200, 50, 44, 255};
  Path plate;
  plate.roundRect(-16.5, -16.5, 16.5, 16.5, 7);
  c.part(plate, material(face), 1.3, 2.2);
  if (has(n, "agility")) {  // a wing
    Path wing;
    wing.moveTo({-9, 6}).quadTo({-10, -8}, {10, -10}).quadTo({6, -6}, {8, -4});
    wing.quadTo({3, -2}, {6, 1}).quadTo({0, 2}, {2, 5}).quadTo({-4, 6}, {-9, 6}).close();
    c.part(wing, material(kCream), 1.0, 1.2);
  } else if (has(n, "Speed")) {  // a lightning bolt
    Path bolt;
    bolt.polygon({{3, -12}, {-7, 2}, {-1, 2}, {-4, 12}, {7, -3}, {1, -3}});
    c.part(bolt, material(kGold), 1.0, 1.2);
  } else {  // a sword with a burst
    drawBurst(c, {4, -4}, 12, 0.15, {255, 240, 180, 255}, kGold, 21u, 8);
    swordMark(c, 0, kCream);
  }
}

// A large coin with a light centre for the black bonus amount.
void paintBonusCoin(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  // The burst goes first so that the coin covers its middle.
  drawBurst(c, {0, 0}, 54, 0.1, {255, 250, 220, 255}, kGold, 99u, 16);
  Path edge;
  // Shifted down and right under a face of radius 39, the edge shows 1.5 on the left and 4.5 on
  // the right.
  edge.circle({1.5, 1.5}, 42);
  c.part(edge, material(kGoldDark), 1.6, 2.0);
  Path face;
  face.circle({0, 0}, 39);
  c.part(face, material(kGold), 0, 5);
  Path centre;
  centre.circle({0, 0}, 27);
  c.part(centre, material({255, 244, 200, 255}), 1.2, 2.0);
  TextStyle label;
  label.height = 6;
  label.fill = kGoldDark;
  label.weight = 0.24;
  // At 33 above the centre the word sits midway across the gold band between the light centre (27)
  // and the face's rim (39).
  drawText(c, "BONUS", {0, -33}, label);
}

}  // namespace hop::art
