#pragma once
// FNV-1a over bytes, 64 bits, as 16 hex digits: the same on every build and platform, and plenty
// to tell runs apart or notice a damaged file (not a guard against anyone forging one).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace hop::app {

inline std::string hexDigest(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace hop::app
