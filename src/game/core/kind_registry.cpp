/*
 * Answers which kinds exist, by interned id or by name. The constructor splits the names into
 * built and planned, then index() maps ids to places in built_, so a lookup by id reads one slot
 * while a lookup by name walks the list.
 */
#include "game/core/kind_registry.hpp"

#include <algorithm>
#include <utility>

namespace hop::game {

KindRegistry::KindRegistry(std::vector<KindEntry> built, std::span<const PlannedKind> planned)
    : built_(std::move(built)) {
  for (const PlannedKind& p : planned) {
    const bool isBuilt = std::any_of(built_.begin(), built_.end(),
                                     [&](const KindEntry& s) { return s.name == p.name; });
    if (!isBuilt) planned_.push_back(p);
  }
  index();
}

void KindRegistry::index() {
  byId_.clear();
  for (std::size_t i = 0; i < built_.size(); ++i) {
    const auto id = static_cast<std::size_t>(engine::internKind(built_[i].name));
    // Ids may come in any order: id 7 on a table of 3 slots grows it to 8, and the slots skipped
    // hold -1, which find() reads as not built.
    if (byId_.size() <= id) byId_.resize(id + 1, -1);
    byId_[id] = static_cast<int>(i);
  }
}

const KindEntry* KindRegistry::find(engine::KindId kind) const {
  if (kind < 0 || static_cast<std::size_t>(kind) >= byId_.size()) return nullptr;
  const int i = byId_[static_cast<std::size_t>(kind)];
  return i < 0 ? nullptr : &built_[static_cast<std::size_t>(i)];
}

const KindEntry* KindRegistry::find(std::string_view name) const {
  for (const KindEntry& s : built_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

bool KindRegistry::known(std::string_view name) const {
  return find(name) != nullptr || std::any_of(planned_.begin(), planned_.end(),
                                              [&](const PlannedKind& p) { return p.name == name; });
}

KindRegistry KindRegistry::with(const KindEntry& entry) const {
  std::vector<KindEntry> built = built_;
  const auto it = std::find_if(built.begin(), built.end(),
                               [&](const KindEntry& s) { return s.name == entry.name; });
  if (it != built.end()) {
    *it = entry;
  } else {
    built.push_back(entry);
  }
  // Going through the constructor again drops a planned kind of the same name and indexes the new
  // list.
  return KindRegistry(std::move(built), planned_);
}

}  // namespace hop::game
