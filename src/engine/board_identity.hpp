#pragma once
// Who this install is to the online board: a 128-bit id drawn from the OS's random source and
// the token the service gave it, kept in a file only the player can read (0600) in the save
// folder. The token is never logged or shown.
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage.hpp"

namespace hop::engine {

inline constexpr std::string_view kIdentityFile = "board_identity";

struct BoardIdentity {
  std::string installId;  // 32 lowercase hex
  std::string token;      // 64 lowercase hex
  std::string name;
};

// `bytes` random bytes from the OS as lowercase hex; empty when the OS gives none.
std::string randomHex(std::size_t bytes);

// The saved identity, or nothing when missing or not ours.
std::optional<BoardIdentity> readIdentity(platform::Storage& storage);
// Writes it durably with mode 0600; false when it could not be written.
bool saveIdentity(platform::Storage& storage, const BoardIdentity& identity);
void forgetIdentity(platform::Storage& storage);

bool isLowerHex(std::string_view s, std::size_t length);

}  // namespace hop::engine
