#include "engine/kinds.hpp"

#include <array>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace hop::engine {

namespace {

// The table only ever grows, and a name always maps to the same number within a process.
// Names sit in fixed blocks that never move once made, and the count is published after the
// name is in place, so reading a name takes no lock; only interning does.
constexpr std::size_t kBlock = 256;
constexpr std::size_t kBlocks = 256;

struct KindTable {
  std::mutex lock;  // interning only
  std::unordered_map<std::string, KindId> ids;
  std::array<std::atomic<std::string*>, kBlocks> blocks{};
  std::atomic<std::size_t> count{0};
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
  const std::size_t id = t.count.load(std::memory_order_relaxed);
  if (id >= kBlock * kBlocks) throw std::length_error("too many entity kinds");
  std::string* block = t.blocks[id / kBlock].load(std::memory_order_relaxed);
  if (block == nullptr) {
    block = new std::string[kBlock];  // lives as long as the process, as the table does
    t.blocks[id / kBlock].store(block, std::memory_order_release);
  }
  block[id % kBlock] = std::string(name);
  t.ids.emplace(std::string(name), static_cast<KindId>(id));
  t.count.store(id + 1, std::memory_order_release);
  return static_cast<KindId>(id);
}

const std::string& kindName(KindId id) {
  static const std::string none;
  const KindTable& t = table();
  if (id < 0 || static_cast<std::size_t>(id) >= t.count.load(std::memory_order_acquire)) {
    return none;
  }
  const auto i = static_cast<std::size_t>(id);
  return t.blocks[i / kBlock].load(std::memory_order_acquire)[i % kBlock];
}

int kindCount() {
  return static_cast<int>(table().count.load(std::memory_order_acquire));
}

}  // namespace hop::engine
