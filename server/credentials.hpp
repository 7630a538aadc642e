#pragma once
// Secrets of the board: random tokens from the OS, their SHA-256 hashes (the store keeps only
// those) and the constant-time comparison that checks them.
#include <cstddef>
#include <string>
#include <string_view>

namespace hop::board {

// `bytes` bytes from the OS random source as lowercase hex; throws when it fails.
std::string randomHex(std::size_t bytes);

std::string sha256Hex(std::string_view data);
std::string sha1Hex(std::string_view data);

// Equal-length strings compared without an early exit; different lengths are simply unequal.
bool sameSecret(std::string_view a, std::string_view b);

// Exactly `length` characters of 0-9 and a-f: the shape of install ids, post ids and tokens.
bool isLowerHex(std::string_view text, std::size_t length);

}  // namespace hop::board
