/*
 * Writes the world as one JSON object with its keys in a fixed order. The world and its entities
 * describe their own values into a Fields list, which writeFields turns into an object, so a newly
 * described field needs no change here. stateDigest is taken of this text, so a change to the
 * order or form of the keys changes the digests too.
 */
#include "app/state_dump.hpp"

#include "app/json.hpp"

namespace hop::app {

namespace {

void writeFields(JsonWriter& j, const engine::Fields& fields) {
  j.beginObject();
  for (const engine::Field& f : fields.items()) {
    j.key(f.name);
    if (const double* d = std::get_if<double>(&f.value)) {
      j.value(*d);
    } else {
      // What is not a number must be a string; std::get throws otherwise.
      j.value(std::get<std::string>(f.value));
    }
  }
  j.endObject();
}

void writeEntity(JsonWriter& j, const engine::Entity& e) {
  const auto& catalog = art::SpriteCatalog::instance();
  j.beginObject();
  j.key("id");
  // Whole numbers go out as doubles, which hold them exactly up to 2^53.
  j.value(static_cast<double>(e.id()));
  j.key("kind");
  j.value(e.kindName());
  j.key("active");
  j.value(e.active());
  j.key("x");
  j.value(e.x);
  j.key("y");
  j.value(e.y);
  j.key("vspeed");
  j.value(e.vspeed);
  j.key("sprite");
  // Tested before the catalog is asked, so the marker for no sprite is never looked up.
  if (e.sprite == art::kNoSprite) {
    j.null();
  } else {
    j.value(catalog.info(e.sprite).name);
  }
  j.key("frame");
  j.value(e.frame);
  j.key("animSpeed");
  j.value(e.animSpeed);
  j.key("facingLeft");
  j.value(e.facingLeft ? 1.0 : 0.0);
  j.key("alpha");
  j.value(e.alpha);
  // An entity without a pose has no such key at all.
  if (const auto pose = e.pose(); !pose.empty()) {
    j.key("pose");
    j.value(pose);
  }
  engine::Fields fields;
  e.describe(fields);
  j.key("fields");
  writeFields(j, fields);
  j.key("timers");
  j.beginObject();
  for (int t = 0; t < e.timerCount(); ++t) {
    // A timer with nothing remaining is left out, so the object is empty when none is running.
    if (e.remainingIndex(t) <= 0) continue;
    j.key(e.timerName(t));
    j.value(static_cast<double>(e.remainingIndex(t)));
  }
  j.endObject();
  j.endObject();
}

}  // namespace

std::size_t liveEntityCount(const engine::World& world) {
  std::size_t n = 0;
  // The same test as in dumpState's loop, and the two must stay alike for the count to match the
  // list.
  for (const auto& e : world.entities()) n += e->removed() ? 0 : 1;
  return n;
}

std::string dumpState(const engine::World& world, const std::vector<engine::SoundCall>& sounds,
                      const std::vector<platform::LeaderboardCall>& board) {
  JsonWriter j;
  j.beginObject();
  j.key("frame");
  j.value(static_cast<double>(world.frame()));
  j.key("sceneFrame");
  j.value(static_cast<double>(world.sceneFrame()));
  j.key("scene");
  j.value(world.sceneName());
  engine::Fields globals;
  world.describeGlobals(globals);
  j.key("globals");
  writeFields(j, globals);
  j.key("entities");
  j.beginArray();
  for (const auto& e : world.entities()) {
    if (!e->removed()) writeEntity(j, *e);
  }
  j.endArray();
  // Written even without calls, as an empty array; describeState passes none, so its text keeps
  // the same keys.
  j.key("sounds");
  j.beginArray();
  for (const engine::SoundCall& s : sounds) {
    j.beginObject();
    j.key("frame");
    j.value(static_cast<double>(s.frame));
    j.key("op");
    j.value(s.op);
    j.key("name");
    j.value(s.name);
    j.endObject();
  }
  j.endArray();
  j.key("leaderboard");
  j.beginArray();
  for (const platform::LeaderboardCall& c : board) {
    j.beginObject();
    j.key("frame");
    j.value(static_cast<double>(c.frame));
    j.key("op");
    j.value(c.op);
    j.key("board");
    j.value(c.board);
    j.key("value");
    j.value(c.value);
    j.endObject();
  }
  j.endArray();
  j.endObject();
  return j.take();
}

}  // namespace hop::app
