/*
 * Draws random ids and keeps the install's id, token and name as key=value lines in one small
 * file. saveIdentity writes the lines that readIdentity later takes apart with valueOf, so the key
 * names must agree in both. Failures to read or write come back as nothing or false.
 */
#include "engine/board_identity.hpp"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "engine/durable_file.hpp"

namespace hop::engine {
namespace {

// The keys, newlines and two hex values take 120 bytes, which leaves 392 for the name.
constexpr std::size_t kMostIdentityBytes = 512;

// The first line with the key wins, and "" means none has it. The '=' must follow the key at once,
// so "token" does not match "tokens=1".
std::string valueOf(std::string_view text, std::string_view key) {
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    // The last line may lack its newline; the cap keeps the cut within the text.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=') {
      return std::string(line.substr(key.size() + 1));
    }
  }
  return "";
}

}  // namespace

bool isLowerHex(std::string_view s, std::size_t length) {
  return s.size() == length && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string randomHex(std::size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  // getentropy hands out at most 256 bytes a call.
  for (std::size_t at = 0; at < bytes; at += 256) {
    if (getentropy(raw.data() + at, std::min<std::size_t>(256, bytes - at)) != 0) return "";
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char b : raw) {
    // High four bits first: 0xa7 becomes "a7", so 16 bytes give 32 digits.
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

std::optional<BoardIdentity> readIdentity(platform::Storage& storage) {
  try {
    const FileRead read =
        readSmallFile(storage.files(), storage.folder() / kIdentityFile, kMostIdentityBytes);
    if (read.status != FileRead::Status::kContent) return std::nullopt;
    BoardIdentity id{valueOf(read.bytes, "installId"), valueOf(read.bytes, "token"),
                     valueOf(read.bytes, "name")};
    // An id or token of the wrong length or alphabet counts as no identity at all; the name is not
    // checked.
    if (!isLowerHex(id.installId, 32) || !isLowerHex(id.token, 64)) return std::nullopt;
    return id;
  } catch (...) {
    return std::nullopt;
  }
}

bool saveIdentity(platform::Storage& storage, const BoardIdentity& identity) {
  if (!storage.savingOn()) return false;
  try {
    const std::string text = "installId=" + identity.installId + "\ntoken=" + identity.token +
                             "\nname=" + identity.name + "\n";
    if (ensureFolder(storage.folder()) != 0) return false;
    return replaceFileDurably(storage.files(), storage.folder() / kIdentityFile, text, 0600) == 0;
  } catch (...) {
    return false;
  }
}

void forgetIdentity(platform::Storage& storage) {
  try {
    storage.files().unlink((storage.folder() / kIdentityFile).c_str());
  } catch (...) {
  }
}

}  // namespace hop::engine
