// Menu buttons and panels: labelled buttons with dark pressed variants, icon buttons, the
// slider knob, the results and shop panels, price buttons and the title.
#include <array>
#include <cmath>
#include <string_view>

#include "art/effects.hpp"
#include "art/glyphs.hpp"
#include "art/paint.hpp"

namespace hop::art {

namespace {

// Almost black. It rims the double strokes of the icons and is also mixed into face colours to
// darken them, so changing it shifts both the edges and the pressed tints.
constexpr Rgba kInk{34, 26, 32, 255};
constexpr Rgba kCream{250, 240, 214, 255};
constexpr Rgba kParchment{242, 226, 190, 255};
constexpr Rgba kGold{250, 200, 60, 255};
constexpr Rgba kGoldDark{196, 130, 30, 255};
constexpr Rgba kRed{190, 44, 38, 255};
constexpr Rgba kGreen{64, 150, 70, 255};
constexpr Rgba kBlue{52, 110, 190, 255};
constexpr Rgba kPurple{120, 70, 170, 255};
constexpr Rgba kBronze{200, 136, 56, 255};

// Each value needs its own case in drawIcon; a value without one would pass the switch there and
// draw nothing, with no error.
enum class Icon {
  none,
  arrowLeft,
  arrowRight,
  back,
  note,
  noteOff,
  lock,
  restart,
  quit,
  gear,
  trophy
};

// One entry serves both states of a button: the pressed sprite is looked up under the same name
// and its darker colours are worked out while painting.
struct ButtonArt {
  std::string_view name;  // without "Dark"
  std::string_view label;
  Rgba face;
  Icon icon;
};

// Searched by exact name in paintMenuButton. Keep the names unique, because the search runs to the
// end and the last match would win; the order has no other effect.
constexpr std::array kButtons{
    ButtonArt{"spr_startBtn", "START", kGreen, Icon::none},
    ButtonArt{"spr_leaderboardsBtn", "LEADERBOARDS", kPurple, Icon::none},
    ButtonArt{"spr_optionsBtn", "OPTIONS", kBlue, Icon::none},
    ButtonArt{"spr_globalRank", "LEADERBOARDS", kPurple, Icon::none},
    ButtonArt{"spr_pauseResume", "RESUME", kGreen, Icon::none},
    ButtonArt{"spr_pauseOptions", "OPTIONS", kBlue, Icon::none},
    ButtonArt{"spr_pauseQuit", "QUIT", kRed, Icon::none},
    ButtonArt{"spr_pauseYes", "YES", kGreen, Icon::none},
    ButtonArt{"spr_pauseNo", "NO", kRed, Icon::none},
    ButtonArt{"spr_pauseMusic", "MUSIC", kBlue, Icon::note},
    ButtonArt{"spr_pauseMusicOff", "MUSIC", {110, 110, 120, 255}, Icon::noteOff},
    ButtonArt{"spr_select", "SELECT", kGreen, Icon::none},
    ButtonArt{"spr_unlockBtn", "UNLOCK", kGoldDark, Icon::lock},
    ButtonArt{"spr_begin", "BEGIN", kRed, Icon::none},
    ButtonArt{"spr_startButton", "START", kGreen, Icon::none},
    ButtonArt{"spr_controlsBtn", "CONTROLS", kBlue, Icon::none},
    ButtonArt{"spr_backBtn", "BACK", kBronze, Icon::back},
    ButtonArt{"spr_switchLeft", "", kBronze, Icon::arrowLeft},
    ButtonArt{"spr_switchRight", "", kBronze, Icon::arrowRight},
    ButtonArt{"spr_restartBtn", "", kGreen, Icon::restart},
    ButtonArt{"spr_quitBtn", "", kRed, Icon::quit},
    ButtonArt{"spr_optionsDeathBtn", "", kBlue, Icon::gear},
    ButtonArt{"spr_leaderboardDeathBtn", "", kPurple, Icon::trophy},
};

// Draws an icon around the origin in its own units, roughly 14 each way at most, after moving and
// scaling the canvas to the wanted spot. At scale 1.25 the gear's teeth, which reach 14, come out
// at 17.5. The trophy ignores fill and stays gold in both button states.
void drawIcon(Canvas& c, Icon icon, Vec at, double s, Rgba fill) {
  c.push();
  c.translate(at.x, at.y);
  c.scale(s, s);
  const Material m = material(fill);
  Path p;
  switch (icon) {
    case Icon::arrowLeft:
    case Icon::arrowRight: {
      // The sign mirrors one triangle for both arrows: with d = 1 the tip is at x = -8 and points
      // left, with d = -1 it is at x = 8.
      const double d = icon == Icon::arrowLeft ? 1 : -1;
      p.polygon({{-8 * d, 0}, {5 * d, -12}, {5 * d, 12}});
      c.part(p, m, 1.0, 1.4);
      break;
    }
    case Icon::back:
      p.polygon({{-6, 0}, {2, -6}, {2, -2.5}, {6, -2.5}, {6, 2.5}, {2, 2.5}, {2, 6}});
      c.part(p, m, 0.8, 0.8);
      break;
    case Icon::note:
    case Icon::noteOff: {
      p.ellipse({-2.6, 4}, 3, 2.2, -20).roundRect(-0.6, -8, 1.0, 4, 0.5);
      p.polygon({{1, -8}, {6, -6}, {6, -3}, {1, -5}});
      c.part(p, m, 0.8, 0.8);
      if (icon == Icon::noteOff) {
        // The slash is stroked twice, wide in ink and then narrower in red, which leaves a rim of
        // (3.6 - 1.8) / 2 = 0.9 on each side.
        Path x;
        x.moveTo({-7, -8}).lineTo({7, 8});
        c.stroke(x, 3.6, kInk);
        c.stroke(x, 1.8, Rgba{230, 70, 60, 255});
      }
      break;
    }
    case Icon::lock:
      p.roundRect(-5, -1, 5, 7, 1.2);
      c.part(p, m, 0.8, 0.8);
      {
        // The shackle's legs end at y = -1, exactly the top of the lock's body, so moving one
        // means moving the other.
        Path shackle;
        shackle.moveTo({-3, -1}).lineTo({-3, -4}).quadTo({-3, -7.5}, {0, -7.5});
        shackle.quadTo({3, -7.5}, {3, -4}).lineTo({3, -1});
        c.stroke(shackle, 3.2, kInk);
        c.stroke(shackle, 1.4, fill);
      }
      break;
    case Icon::restart: {
      Path arc;
      // The band covers 280 of the 360 degrees. The arrowhead is painted afterwards as its own
      // part, so it lies on top where the two overlap.
      arc.arcBand({0, 0}, 7, 11, -60, 220);
      c.part(arc, m, 1.0, 1.0);
      Path head;
      head.polygon({{2.5, -14.5}, {12, -9.5}, {3.5, -3.5}});
      c.part(head, m, 1.0, 1.0);
      break;
    }
    case Icon::quit:
      // Both arms share one path, so the ink for the whole cross goes down before the colour.
      // Stroking the arms one by one would draw an ink line across the first arm at the crossing.
      p.moveTo({-9, -9}).lineTo({9, 9}).moveTo({9, -9}).lineTo({-9, 9});
      c.stroke(p, 7.6, kInk);
      c.stroke(p, 4.4, fill);
      break;
    case Icon::gear:
      // Eight teeth at 45 degree steps, each a tapered block turned by hand with ca and sa. For i
      // = 0 the corners are (9, 2.4), (14, 2), (14, -2) and (9, -2.4). The roots at 9 lie inside
      // the body circle of 10.5, so no gap shows between tooth and body.
      for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265 / 4, ca = std::cos(a), sa = std::sin(a);
        p.polygon({{9 * ca - 2.4 * sa, 9 * sa + 2.4 * ca},
                   {14 * ca - 2 * sa, 14 * sa + 2 * ca},
                   {14 * ca + 2 * sa, 14 * sa - 2 * ca},
                   {9 * ca + 2.4 * sa, 9 * sa - 2.4 * ca}});
      }
      p.circle({0, 0}, 10.5);
      c.part(p, m, 1.0, 1.2);
      {
        // The hole is an ink disc painted over the gear, not a cut-out, so the button face does
        // not show through it.
        Path hole;
        hole.circle({0, 0}, 4);
        c.part(hole, material(kInk), 0, 0.5);
      }
      break;
    case Icon::trophy:
      p.moveTo({-8, -11}).lineTo({8, -11}).quadTo({8, 1}, {2, 3}).lineTo({2, 7});
      p.lineTo({6, 7}).lineTo({6, 11}).lineTo({-6, 11}).lineTo({-6, 7}).lineTo({-2, 7});
      p.lineTo({-2, 3}).quadTo({-8, 1}, {-8, -11}).close();
      c.part(p, material(kGold), 1.0, 1.4);
      {
        Path handles;
        handles.moveTo({-8, -8}).quadTo({-13, -7}, {-7, -1});
        handles.moveTo({8, -8}).quadTo({13, -7}, {7, -1});
        c.stroke(handles, 2.2, kGoldDark);
      }
      break;
    case Icon::none:
      break;
  }
  // The cases leave the switch with break, not return, so that this pop is reached. Without it the
  // label drawn after the icon would be moved and scaled too.
  c.pop();
}

// Paints a darker base and then the face on top of it. A raised face leaves a strip of the base
// visible below; a pressed one moves down by 1.4 to cover it. Coordinates run from the middle of
// the button, so the sprite's origin has to be its centre. A round body is sized from the width
// alone and suits square sprites.
void buttonBody(Canvas& c, const SpriteDef& def, Rgba face, bool pressed, bool round) {
  const double hw = 0.5 * def.width - 1.6, hh = 0.5 * def.height - 1.6;
  const double sink = pressed ? 1.4 : 0;
  Path base;  // the button's edge, seen below it when it stands up
  if (round) {
    base.circle({0, 1.4}, hw);
  } else {
    // The radius is capped at half the height, so a low button gets fully rounded ends: a height
    // of 20 gives hh = 8.4 and a radius of 8.4 instead of 9.
    base.roundRect(-hw, -hh + 1.4, hw, hh, std::min(hh, 9.0));
  }
  c.part(base, material(mix(face, kInk, 0.55)), 1.3, 1.0);
  Path top;
  if (round) {
    top.circle({0, sink}, hw - 1.4);
  } else {
    // Raised, the face spans -hh to hh - 1.4 and the base shows for 1.4 below it. Pressed, it
    // spans -hh + 1.4 to hh, the same rectangle as the base.
    top.roundRect(-hw, -hh + sink, hw, hh - 1.4 + sink, std::min(hh, 9.0));
  }
  c.part(top, material(pressed ? mix(face, kInk, 0.4) : face), 0.8, pressed ? 1.2 : 2.8);
}

}  // namespace

// Strips a trailing "Dark" to find the table entry, paints the body, then sets icon and label on
// it. The label and icon use the same sink as the face, so they move down with it when pressed.
// The frame number is ignored.
void paintMenuButton(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  const std::string_view n = def.name;
  // The length test must come first: for a name shorter than four characters the subtraction would
  // wrap round and substr would throw.
  const bool pressed = n.size() > 4 && n.substr(n.size() - 4) == "Dark";
  const std::string_view base = pressed ? n.substr(0, n.size() - 4) : n;
  const ButtonArt* art = nullptr;
  for (const ButtonArt& b : kButtons) {
    if (b.name == base) art = &b;
  }
  if (!art) {
    paintStandIn(def, 0, ppu, out);
    return;
  }
  // Equal sides are what make a button round; there is no flag for it in the table. Changing a
  // sprite's size can therefore change its shape.
  const bool round = def.width == def.height;
  buttonBody(c, def, art->face, pressed, round);
  const double sink = pressed ? 1.4 : 0;
  const Rgba ink = pressed ? Rgba{214, 204, 186, 255} : kCream;
  TextStyle t;
  // The text takes 36 percent of the button's height up to a limit of 12: a height of 30 gives
  // 10.8, while 40 would give 14.4 and is held at 12.
  t.height = std::min(def.height * 0.36, 12.0);
  t.fill = ink;
  t.edge = kInk;
  t.edgeWidth = 0.9;
  double textX = 0;
  if (art->icon != Icon::none && !art->label.empty()) {
    // Icon, gap and label are centred as one group. With a label 40 wide the total is 56, so the
    // icon's middle is at -22 and the label's middle at -28 + 12 + 4 + 20 = 8.
    const double iconW = 12, gap = 4;
    const double total = iconW + gap + textWidth(art->label, t);
    drawIcon(c, art->icon, {-0.5 * total + 0.5 * iconW, sink - 0.6}, 0.9, ink);
    textX = -0.5 * total + iconW + gap + 0.5 * textWidth(art->label, t);
  } else if (art->icon != Icon::none) {
    drawIcon(c, art->icon, {0, sink - 0.6}, round ? 1.25 : 1.0, ink);
  }
  // A long label shrinks by half a unit at a time until it leaves 16 units of the width free. The
  // height test ends the loop for a label that never fits; starting at 10.8 it would stop at 3.8.
  if (!art->label.empty()) {
    while (textWidth(art->label, t) > def.width - 16 && t.height > 4) t.height -= 0.5;
    drawText(c, art->label, {textX, sink - 0.7}, t);
  }
}

// The knob has a fixed size of 20 by 29 units; the sprite definition supplies only the origin
// here.
void paintSliderKnob(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  Path knob;
  knob.roundRect(-10, -14.5, 10, 14.5, 5);
  c.part(knob, material(kCream), 1.3, 2.0);
  Path grip;
  for (double x : {-3.5, 0.0, 3.5}) grip.moveTo({x, -7}).lineTo({x, 7});
  c.stroke(grip, 1.2, mix(kCream, kInk, 0.45));
}

// The price of a power-up with a coin, or the mark of one already bought.
void paintPriceButton(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  const std::string_view n = def.name;
  const bool pressed = n.size() > 4 && n.substr(n.size() - 4) == "Dark";
  // This name does not end in "Dark", so an owned button is always drawn raised, with sink at 0.
  const bool owned = n == "spr_equiped";
  buttonBody(c, def, owned ? Rgba{90, 150, 80, 255} : kGoldDark, pressed, false);
  const double sink = pressed ? 1.4 : 0;
  TextStyle t;
  t.height = 13;
  t.fill = pressed ? Rgba{214, 204, 186, 255} : kCream;
  t.edgeWidth = 0.9;
  if (owned) {
    t.height = 9;
    Path tick;
    // The tick takes x from -30 to -19, and the word is centred at 7 rather than 0 to leave room
    // for it.
    tick.moveTo({-30, sink}).lineTo({-26, sink + 4}).lineTo({-19, sink - 5});
    c.stroke(tick, 4.6, kInk);
    c.stroke(tick, 2.4, t.fill);
    drawText(c, "OWNED", {7, sink - 0.5}, t);
    return;
  }
  // The number in the sprite's name is not the price shown: a name with 250 reads "75", one with
  // 200 reads "50", and anything else falls back to "25". Searching the whole name lets the
  // pressed variants match too.
  const std::string_view price = n.find("250") != std::string_view::npos   ? "75"
                                 : n.find("200") != std::string_view::npos ? "50"
                                                                           : "25";
  drawText(c, price, {-8, sink - 0.5}, t);
  Path coin;
  coin.circle({20, sink - 0.5}, 8.5);
  c.part(coin, material(kGold), 1.0, 1.6);
  Path ring;
  ring.circle({20, sink - 0.5}, 4.8);
  c.stroke(ring, 1.0, kGoldDark, true);
}

// Paints the board, the header area and the row labels with their rules. The figures are not drawn
// here; the space to the right of each label stays empty. Sizes are fixed, so the layout does not
// follow the sprite's width or height.
void paintResultsPanel(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  Path board;
  board.roundRect(-123, -160, 123, 68, 12);
  c.part(board, material(kParchment), 1.6, 3.0);
  Path header;  // the rank read-out sits here
  header.roundRect(-110, -150, 110, -86, 8);
  c.part(header, material({232, 212, 170, 255}), 1.0, 1.6);
  TextStyle t;
  t.height = 9;
  t.fill = {120, 70, 40, 255};
  t.weight = 0.22;
  // The number is the top of the row, from which text and rule are placed. COINS at -25 puts its
  // text at y = -17 and its rule at -7.5; SCORE at 43 puts its rule at 60.5, still above the
  // board's lower edge at 68.
  constexpr std::array<std::pair<std::string_view, double>, 4> kRows{
      {{"COINS", -25}, {"TIME", -3}, {"KILLS", 19}, {"SCORE", 43}}};
  for (const auto& [label, top] : kRows) {
    // Text is placed by its middle, so adding half its width makes the labels line up on the left
    // at x = -110.
    drawText(c, label, {-110 + 0.5 * textWidth(label, t), top + 8}, t);
    Path rule;
    rule.moveTo({-110, top + 17.5}).lineTo({112, top + 17.5});
    c.stroke(rule, 0.7, withAlpha({160, 120, 80, 255}, 0.6));
  }
}

// The power-up shop: three rows with their icons and names; the price buttons sit on the
// right (drawn at 1.2 times, so rows fall at -35, +17 and +67).
void paintPowerPanel(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  Path board;
  board.roundRect(-113, -93, 113, 93, 12);
  c.part(board, material(kParchment), 1.5, 3.0);
  TextStyle t;
  t.height = 7;
  t.fill = {120, 70, 40, 255};
  t.weight = 0.24;
  constexpr std::array<std::pair<std::string_view, double>, 3> kRows{
      {{"DAMAGE", -35}, {"SPEED", 17}, {"AGILITY", 67}}};
  // Matched to kRows by index, so a new row needs a colour here as well, or the loop would read
  // past the end.
  const std::array<Rgba, 3> faces{kRed, kBlue, kGreen};
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const double y = kRows[i].second;
    Path plate;
    plate.roundRect(-104, y - 13, -78, y + 13, 6);
    c.part(plate, material(faces[i]), 1.1, 1.8);
    drawText(c, kRows[i].first, {-72 + 0.5 * textWidth(kRows[i].first, t), y}, t);
  }
  Path split;
  // The lines lie midway between neighbouring rows: (-35 + 17) / 2 = -9 and (17 + 67) / 2 = 42.
  // Moving a row means working them out again.
  split.moveTo({-104, -9}).lineTo({104, -9}).moveTo({-104, 42}).lineTo({104, 42});
  c.stroke(split, 0.8, withAlpha({160, 120, 80, 255}, 0.6));
}

// Painted from back to front: banner, lettering, laurel, shield and the mark on the shield. Later
// parts cover earlier ones, so the order matters.
void paintTitle(const SpriteDef& def, int, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  Path banner;
  banner.moveTo({-150, -26}).quadTo({0, -40}, {150, -26}).lineTo({160, 20});
  banner.quadTo({0, 6}, {-160, 20}).close();
  c.part(banner, material(kRed), 1.8, 4);
  TextStyle t;
  t.height = 36;
  t.fill = kGold;
  t.edge = kInk;
  t.edgeWidth = 2.2;
  t.weight = 0.2;
  drawText(c, "HOPLITE", {0, -4}, t);
  Path laurel;
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 5; ++i) {
      // Side mirrors the position and the turn of a leaf. On the right, leaf 0 is at (80, 34)
      // turned by 20, and leaf 4 at (124, 24) turned by 52, so the branch rises and fans outwards.
      laurel.ellipse({side * (80.0 + i * 11), 34.0 - i * 2.5}, 5.5, 2.6, side * (20 + i * 8.0));
    }
  }
  c.part(laurel, material({90, 150, 60, 255}), 1.0, 1.0);
  Path shield;
  shield.circle({0, 33}, 11);
  c.part(shield, material(kGold), 1.3, 2.0);
  Path lambda;
  // Drawn from y = 26 to 39, inside the shield, which reaches from 22 to 44.
  lambda.moveTo({-5, 39}).lineTo({0, 26}).lineTo({5, 39});
  c.stroke(lambda, 2.2, kRed);
}

}  // namespace hop::art
