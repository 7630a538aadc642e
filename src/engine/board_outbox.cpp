/*
 * Holds one slot per board in memory and mirrors it to the ini file. The constructor loads the
 * slots, put replaces a waiting post with a better one, pending shows it to the sender, and settle
 * clears it and raises the accepted mark. Both put and settle save the board they changed, so load
 * and save must agree on keys and on how an id is split into numbers.
 */
#include "engine/board_outbox.hpp"

#include <cmath>
#include <cstdio>

#include "engine/board_identity.hpp"
#include "engine/ini_store.hpp"

namespace hop::engine {
namespace {

// Both put and load hold to this bound, so a post that was queued is not refused for its length
// when read back.
constexpr std::size_t kMostDetail = 16;
constexpr int kIdParts = 4;  // the 32 hex digits as four numbers of eight, each exact in a double

// Below 2^53 a double holds each whole number exactly. NaN, infinities, negatives and fractions
// fail, and so does the -1 that load uses as the default for a missing key.
bool whole(double v) {
  return std::isfinite(v) && v >= 0 && v == std::floor(v) && v < 9007199254740992.0;
}

std::string idKey(int i) {
  return "id" + std::to_string(i + 1);
}

std::string detailKey(std::size_t i) {
  return "detail" + std::to_string(i + 1);
}

}  // namespace

BoardOutbox::BoardOutbox(platform::Storage& storage) : storage_(storage) {
  for (const char* board : {"rank", "best"}) load(board);
}

void BoardOutbox::load(std::string_view board) {
  const IniAccess ini(storage_, kOutboxFile);
  Slot slot;
  const double accepted = ini.read(board, "accepted", -1);
  if (whole(accepted)) slot.accepted = accepted;
  PendingPost p;
  p.value = ini.read(board, "value", -1);
  const double details = ini.read(board, "details", -1);
  // One bad field clears `sound` and the whole post is left out, while the accepted mark read
  // above is kept.
  bool sound = whole(p.value) && whole(details) && details <= kMostDetail;
  for (int i = 0; i < kIdParts && sound; ++i) {
    const double part = ini.read(board, idKey(i), -1);
    sound = whole(part) && part <= 0xffffffffu;
    char hex[9];
    // Padding to eight digits keeps leading zeros: 255 becomes "000000ff". The cast runs only on a
    // part already checked to fit 32 bits.
    std::snprintf(hex, sizeof hex, "%08lx", sound ? static_cast<unsigned long>(part) : 0ul);
    p.postId += hex;
  }
  // `sound` is tested first, so `details` is converted only once it is known to be a whole number
  // within the bound.
  for (std::size_t i = 0; sound && i < static_cast<std::size_t>(details); ++i) {
    const double n = ini.read(board, detailKey(i), -1);
    sound = whole(n);
    p.detail.push_back(n);
  }
  if (sound) slot.post = std::move(p);
  slots_[std::string(board)] = std::move(slot);
}

void BoardOutbox::save(std::string_view board) {
  const Slot& slot = slots_[std::string(board)];
  IniAccess ini(storage_, kOutboxFile);
  ini.write(board, "accepted", slot.accepted);
  // A missing post is a value no post has.
  ini.write(board, "value", slot.post ? slot.post->value : -1);
  if (slot.post) {
    for (int i = 0; i < kIdParts; ++i) {
      // Part i starts at digit 8 * i, so part 2 is digits 16 to 23. The id must have all 32
      // digits, which put makes sure of.
      const std::string part = slot.post->postId.substr(static_cast<std::size_t>(i) * 8, 8);
      ini.write(board, idKey(i), static_cast<double>(std::stoul(part, nullptr, 16)));
    }
    // The count tells load how many detail keys to read; it does not look at keys past it.
    ini.write(board, "details", static_cast<double>(slot.post->detail.size()));
    for (std::size_t i = 0; i < slot.post->detail.size(); ++i) {
      ini.write(board, detailKey(i), slot.post->detail[i]);
    }
  }
  ini.close();
}

bool BoardOutbox::put(std::string_view board, double value, std::vector<double> detail) {
  if (!whole(value) || detail.size() > kMostDetail) return false;
  Slot& slot = slots_[std::string(board)];
  // With 120 accepted and 150 waiting, 150 is refused and 160 takes the waiting post's place. The
  // mark starts at -1, so a first value of 0 can be queued.
  if (value <= slot.accepted || (slot.post && value <= slot.post->value)) return false;
  const std::string id = randomHex(16);
  // randomHex gives "" on failure; returning here leaves the slot and the file as they were.
  if (!isLowerHex(id, 32)) return false;
  slot.post = PendingPost{value, id, std::move(detail)};
  save(board);
  return true;
}

// The pointer leads into the slot, so a later put or settle on the same board can change or end
// what it points to.
const PendingPost* BoardOutbox::pending(std::string_view board) const {
  const auto it = slots_.find(board);
  return it != slots_.end() && it->second.post ? &*it->second.post : nullptr;
}

void BoardOutbox::settle(std::string_view board, std::string_view postId, double best) {
  const auto it = slots_.find(board);
  if (it == slots_.end()) return;
  Slot& slot = it->second;
  slot.accepted = std::max(slot.accepted, best);
  if (slot.post && slot.post->postId == postId) slot.post.reset();
  // A newer post that no longer beats the accepted mark goes too. If 150 was sent and 160 now
  // waits, a best of 150 keeps 160, but a best of 170 drops it.
  if (slot.post && slot.post->value <= slot.accepted) slot.post.reset();
  save(board);
}

std::vector<std::string> BoardOutbox::boards() const {
  std::vector<std::string> names;
  for (const auto& [name, slot] : slots_) names.push_back(name);
  return names;
}

}  // namespace hop::engine
