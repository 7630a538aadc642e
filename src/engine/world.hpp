#pragma once
// The world of one scene: its entities in creation order, the frame's phases, queries,
// freezing, contacts, the view, input, sound, storage and the random streams.
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/broadphase.hpp"
#include "engine/entity.hpp"
#include "engine/geometry.hpp"
#include "engine/input_mapper.hpp"
#include "engine/random.hpp"
#include "engine/screen.hpp"
#include "engine/sound_board.hpp"
#include "engine/x_order.hpp"
#include "platform/audio.hpp"
#include "platform/leaderboard.hpp"
#include "platform/storage.hpp"

namespace hop::engine {

// What the platform lends the runtime. Missing pieces fall back to silent or offline ones.
struct Services {
  platform::Audio* audio = nullptr;
  platform::Storage* storage = nullptr;
  platform::Leaderboard* leaderboard = nullptr;
  double displayW = 1920, displayH = 1080;  // pixels
};

// A shift of the drawn picture in world units.
struct Shift {
  double x = 0, y = 0;
};

struct View {
  double x = 0, y = 0;  // top left, world units
  double w = 600, h = 337.5;
};

// The active entities of kind K, in creation order; safe while entities are created.
template <class K>
class KindRange {
 public:
  class iterator {
   public:
    // `end` marks the sentinel: it stays "the end" however far the list grows meanwhile.
    iterator(const std::vector<Entity*>* v, std::size_t i, bool end = false)
        : v_(v), i_(i), end_(end) {
      if (!end_) skip();
    }
    K& operator*() const { return static_cast<K&>(*(*v_)[i_]); }
    K* operator->() const { return static_cast<K*>((*v_)[i_]); }
    iterator& operator++() {
      ++i_;
      skip();
      return *this;
    }
    bool operator==(const iterator& o) const {
      if (end_ || o.end_) return (end_ || at_end()) && (o.end_ || o.at_end());
      return i_ == o.i_;
    }

   private:
    bool at_end() const { return i_ >= v_->size(); }
    void skip() {
      while (i_ < v_->size() && (!(*v_)[i_]->active() || (*v_)[i_]->removed())) ++i_;
    }
    const std::vector<Entity*>* v_;
    std::size_t i_;
    bool end_;
  };
  explicit KindRange(const std::vector<Entity*>* v) : v_(v) {}
  iterator begin() const { return iterator(v_, 0); }
  iterator end() const { return iterator(v_, 0, true); }

 private:
  const std::vector<Entity*>* v_;
};

class World {
 public:
  explicit World(Services services, std::uint64_t seed = 1);
  ~World();

  // --- entities -----------------------------------------------------------------------
  // Creates an entity at (x, y) and runs its creation at once.
  template <HasKind T, class... Args>
  T& create(double x, double y, Args&&... args) {
    auto e = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *e;
    adopt(std::move(e), kindOf<T>(), x, y);
    return ref;
  }
  void remove(Entity& e);
  // The entity with this id, or nullptr once it is gone (or was never there).
  Entity* get(EntityId id) const;
  template <HasKind K>
  K* get(EntityId id) const {
    Entity* e = get(id);
    return e && e->kind() == kindOf<K>() ? static_cast<K*>(e) : nullptr;
  }
  // Every live entity in creation order, frozen ones included.
  const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }

  // Queries see active entities only.
  template <HasKind K>
  KindRange<K> each() const {
    return KindRange<K>(&listOf(kindOf<K>()));
  }
  KindRange<Entity> each(KindId kind) const { return KindRange<Entity>(&listOf(kind)); }
  template <HasKind K>
  bool exists() const {
    return first(kindOf<K>()) != nullptr;
  }
  template <HasKind K>
  int count() const {
    return countOf(kindOf<K>());
  }
  // Nearest by origin distance; ties go to the earliest created.
  template <HasKind K>
  K* nearest(double x, double y) const {
    return static_cast<K*>(nearestOf(kindOf<K>(), x, y));
  }
  // The earliest-created entity of K not removed, frozen or not: a look at the kind's own list,
  // so a one-of-a-kind entity is found without a scan of the world.
  template <HasKind K>
  K* earliest() const {
    for (Entity* e : listOf(kindOf<K>())) {
      if (!e->removed_) return static_cast<K*>(e);
    }
    return nullptr;
  }
  bool exists(std::string_view kind) const { return first(internKind(kind)) != nullptr; }
  // The earliest-created active entity of a kind named at run time, or nullptr.
  Entity* find(std::string_view kind) const { return first(internKind(kind)); }
  int count(std::string_view kind) const { return countOf(internKind(kind)); }

  // --- freezing -------------------------------------------------------------------------
  // A frozen entity keeps every field and timer count; no handler of it runs.
  void freezeAllExcept(std::initializer_list<const Entity*> keep);
  void freeze(Entity& e) { e.active_ = false; }
  void activate(Entity& e) { e.active_ = true; }
  void activate(std::string_view kind);
  void activateAll();

  // --- contacts -------------------------------------------------------------------------
  // Entities of `kind` have contact handlers for the kinds in `with`.
  void setContacts(std::string_view kind, std::initializer_list<std::string_view> with);
  bool hasContact(KindId a, KindId b) const;
  // The entity's collision box now (sprite box, flipped and scaled), if it has a sprite.
  bool boxOf(const Entity& e, Rect& out) const;
  static bool touching(const Rect& a, const Rect& b) { return engine::touching(a, b); }
  // The active entity of `kind` nearest to (x, y) by origin distance compared exactly (no
  // tolerance), strictly nearer winning so ties go to the earliest created. In the contact
  // phase it looks only near the point through the kind's x order; handlers keep that order
  // right: the world re-places a handler's entity and its partner after each call, and a
  // handler that moves any other entity reports it with noteMoved().
  Entity* closest(KindId kind, double x, double y);
  void noteMoved(Entity& e);

  // --- frame phases (the runtime calls these) ---------------------------------------------
  void beginFrame(std::uint64_t frame, bool sceneStart);
  void runTimers();
  void runInput();
  void runUpdates();
  void runMotion();
  void runContacts();
  void runDraw(platform::Renderer& r);
  void runAnimation();
  void endFrame();
  // Removes every entity (a scene change) and the scene's virtual keys.
  void clear();

  std::uint64_t frame() const { return frame_; }
  std::uint64_t sceneFrame() const { return sceneFrame_; }
  const std::string& sceneName() const { return sceneName_; }
  void setSceneName(std::string name) { sceneName_ = std::move(name); }
  // Asks for a change of scene after this frame is drawn.
  void changeScene(std::string name) { pendingScene_ = std::move(name); }
  const std::string& pendingScene() const { return pendingScene_; }
  void clearPendingScene() { pendingScene_.clear(); }

  // --- view, screen and input -------------------------------------------------------------
  View& view() { return view_; }
  const View& view() const { return view_; }
  double displayW() const { return services_.displayW; }
  double displayH() const { return services_.displayH; }
  void setDisplay(double w, double h);
  // Sets the view's size (and so the overlay's) to the virtual screen.
  void setVirtualScreen(const VirtualScreen& v);
  // Moves the world's picture (never the overlay) by what `source` says at each drawing
  // phase: a screen shake that leaves the view the rules read where it is.
  void setPictureShift(std::function<Shift()> source) { pictureShift_ = std::move(source); }
  // The colour the picture is cleared to before the world is drawn.
  void setBackground(platform::Color c) { background_ = c; }
  InputMapper& input() { return input_; }
  const InputMapper& input() const { return input_; }
  void addVirtualKey(Key key, double x1, double y1, double x2, double y2);
  bool primaryDown() const { return input_.primaryDown(); }
  Touch primaryTouch() const;

  // --- services ---------------------------------------------------------------------------
  Random& random() { return random_; }  // the rules' stream
  const Random& random() const { return random_; }
  Random& cosmeticRandom() { return cosmetic_; }  // effects and looks only
  SoundBoard& sound() { return sound_; }
  const SoundBoard& sound() const { return sound_; }
  platform::Storage& storage() { return *services_.storage; }
  platform::Leaderboard& leaderboard() { return *services_.leaderboard; }
  // The renderer of the latest drawing phase; null once that renderer is gone.
  platform::Renderer* lastRenderer() const { return lastRenderer_.get(); }

  // The game's own state, which lives as long as the world; the engine never looks inside.
  void setContext(std::shared_ptr<void> c) { context_ = std::move(c); }
  template <class T>
  T& context() const {
    return *static_cast<T*>(context_.get());
  }
  bool hasContext() const { return context_ != nullptr; }

  // Game-wide values listed for the state dump.
  void setGlobalsDescriber(std::function<void(Fields&)> f) { globals_ = std::move(f); }
  void describeGlobals(Fields& f) const {
    if (globals_) globals_(f);
  }

 private:
  void adopt(std::unique_ptr<Entity> e, KindId kind, double x, double y);
  const std::vector<Entity*>& listOf(KindId kind) const;
  Entity* first(KindId kind) const;
  int countOf(KindId kind) const;
  Entity* nearestOf(KindId kind, double x, double y) const;
  bool live(const Entity* e) const { return e && e->active_ && !e->removed_; }
  template <class Fn>
  void forEachLive(Fn&& fn);
  void refreshContactKinds();
  void callContacts();
  // The kind's x order when it is up to date in this contact pass, or nullptr.
  XOrder* currentXOrder(KindId kind);

  Services services_;
  std::unique_ptr<platform::Storage> fallbackStorage_;
  std::unique_ptr<platform::Leaderboard> offlineBoard_;
  std::vector<std::unique_ptr<Entity>> entities_;
  // A deque, so growing it for a new kind never moves the lists a KindRange is walking.
  mutable std::deque<std::vector<Entity*>> byKind_;
  std::vector<std::vector<bool>> contacts_;
  std::vector<char> inContacts_;    // per kind: it handles or is handled by some kind
  std::vector<char> contactTable_;  // kinds x kinds: contacts_ flattened
  // Scratch of the contact phase, kept to spare allocations.
  std::vector<Entity*> bodies_;  // in creation order
  std::vector<Rect> boxes_;
  std::vector<Broadphase::Pair> pairs_, calls_, grouped_;  // calls: (handler, other) bodies
  std::vector<std::uint32_t> firstCall_;
  Broadphase broadphase_;
  std::deque<XOrder> xOrders_;  // per kind, on first use
  std::uint64_t contactPass_ = 0;
  bool contactsRunning_ = false;
  bool xOrdersInPass_ = false;  // some kind's x order is up to date in this pass
  EntityId nextId_ = 1;
  std::size_t nextOrder_ = 0;
  bool anyRemoved_ = false;
  std::uint64_t frame_ = 0, sceneFrame_ = 0;
  std::string sceneName_, pendingScene_;
  View view_;
  platform::Color background_{0, 0, 0};
  InputMapper input_;
  Random random_, cosmetic_;
  SoundBoard sound_;
  platform::RendererHandle lastRenderer_;
  std::function<void(Fields&)> globals_;
  std::function<Shift()> pictureShift_;
  std::shared_ptr<void> context_;
};

}  // namespace hop::engine
