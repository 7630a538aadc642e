#include "engine/kinds.hpp"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace hop::engine {

namespace {

// The table only ever grows, and a name always maps to the same number within a process.
struct KindTable {
  std::mutex lock;
  std::deque<std::string> names;
  std::unordered_map<std::string, KindId> ids;
};

KindTable& table() {
  static KindTable t;
  return t;
}

}  // namespace

KindId internKind(std::string_view name) {
  KindTable& t = table();
  std::lock_guard guard(t.lock);
  const auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) return it->second;
  const auto id = static_cast<KindId>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id);
  return id;
}

const std::string& kindName(KindId id) {
  KindTable& t = table();
  std::lock_guard guard(t.lock);
  static const std::string none;
  if (id < 0 || static_cast<std::size_t>(id) >= t.names.size()) return none;
  return t.names[static_cast<std::size_t>(id)];
}

int kindCount() {
  KindTable& t = table();
  std::lock_guard guard(t.lock);
  return static_cast<int>(t.names.size());
}

}  // namespace hop::engine
