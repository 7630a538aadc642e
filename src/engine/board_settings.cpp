/*
 * Reads the board's address and names from the settings file and checks and rebuilds addresses.
 * readBoardSettings loads the file, hands its text to parseBoardSettings and then lets the command
 * line replace the url. That url is still raw text: parseBoardUrl splits it into a BoardUrl or
 * refuses it, and BoardUrl::at joins the parts again with a route.
 */
#include "engine/board_settings.hpp"

#include <algorithm>
#include <charconv>

#include "engine/durable_file.hpp"

namespace hop::engine {
namespace {

constexpr std::size_t kMostSettingsBytes = 4096;

bool hostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-';
}

// With '%', '?', '#' and '@' left out, a path cannot carry escapes, a query, a fragment or a user
// part.
bool pathChar(char c) {
  return hostChar(c) || c == '/' || c == '_' || c == '~';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // The '\r' is cut at the end only, for files whose lines end in "\r\n".
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

}  // namespace

std::string BoardUrl::at(std::string_view route) const {
  std::string url = https ? "https://" : "http://";
  url += host;
  // Port 0 means none was given, so the scheme's own default applies.
  if (port != 0) {
    url += ':';
    url += std::to_string(port);
  }
  url += path;
  // `path` has no trailing slash and the route brings its leading one: "/board" and "/v1/health"
  // give "/board/v1/health".
  url += route;
  return url;
}

bool BoardUrl::loopback() const {
  if (host == "localhost" || host == "[::1]") return true;
  // 127.0.0.0/8 written as four numbers.
  if (host.rfind("127.", 0) != 0) return false;
  int parts = 0;
  // `at` may equal the size once, so a trailing dot leaves an empty part that fails to parse.
  // After the last part `at` is size + 1 and the loop ends.
  for (std::size_t at = 0; at <= host.size(); ++parts) {
    const std::size_t dot = std::min(host.find('.', at), host.size());
    int n = -1;
    const auto [end, error] = std::from_chars(host.data() + at, host.data() + dot, n);
    if (error != std::errc() || end != host.data() + dot || n < 0 || n > 255) return false;
    at = dot + 1;
  }
  // The short form "127.1" has two parts and does not count.
  return parts == 4;
}

std::optional<BoardUrl> parseBoardUrl(std::string_view text) {
  BoardUrl url;
  if (text.rfind("https://", 0) == 0) {
    url.https = true;
    text.remove_prefix(8);
  } else if (text.rfind("http://", 0) == 0) {
    text.remove_prefix(7);
  } else {
    return std::nullopt;
  }
  // Without a slash the whole rest is the authority and the path is empty.
  const std::size_t slash = std::min(text.find('/'), text.size());
  std::string_view authority = text.substr(0, slash);
  std::string_view path = text.substr(slash);
  std::string_view host = authority;
  std::string_view port;
  // An IPv6 address has colons of its own, so the port can be looked for only after the closing
  // bracket.
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(0, close + 1);
    const std::string_view inside = host.substr(1, host.size() - 2);
    if (inside.empty() || !std::all_of(inside.begin(), inside.end(), [](char c) {
          return c == ':' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
                 (c >= 'A' && c <= 'F');
        })) {
      return std::nullopt;
    }
    const std::string_view after = authority.substr(close + 1);
    // After the bracket comes either nothing or a colon and the port.
    if (!after.empty() && after.front() != ':') return std::nullopt;
    if (!after.empty()) port = after.substr(1);
  } else {
    const std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
    }
    if (host.empty() || host.size() > 253 || !std::all_of(host.begin(), host.end(), hostChar)) {
      return std::nullopt;
    }
  }
  // Refuses a name followed by a colon and no port. Bracketed hosts are left out because the
  // colons inside them would match.
  if (authority.find(':') != std::string_view::npos && host.front() != '[' && port.empty()) {
    return std::nullopt;
  }
  if (!port.empty()) {
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), url.port);
    // The number must use up the whole text, so "80x" fails. 0 is refused because it stands for
    // "no port" in BoardUrl, and 70000 is out of range.
    if (error != std::errc() || end != port.data() + port.size() || url.port < 1 ||
        url.port > 65535) {
      return std::nullopt;
    }
  }
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  // Runs after the trailing slashes are gone, so a lone "/" has become "" and passes.
  if (!std::all_of(path.begin(), path.end(), pathChar) ||
      path.find("..") != std::string_view::npos) {
    return std::nullopt;
  }
  url.host = std::string(host);
  url.path = std::string(path);
  return url;
}

bool isBoardName(std::string_view name) {
  return !name.empty() && name.size() <= 32 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

BoardSettings parseBoardSettings(std::string_view text) {
  BoardSettings s;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t eq = line.find('=');
    // Only a line that starts with '#' is a comment; a '#' later in a line stays part of the
    // value.
    if (line.empty() || line.front() == '#' || eq == std::string_view::npos) continue;
    // The split is at the first '=', so a value may hold more of them.
    const std::string_view key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    // The text is stored unchecked. When a key is repeated, the last usable line wins.
    if (key == "url") {
      s.url = std::string(value);
    } else if (key == "rankBoard" && isBoardName(value)) {
      s.rankBoard = std::string(value);
    } else if (key == "bestBoard" && isBoardName(value)) {
      s.bestBoard = std::string(value);
    }
  }
  return s;
}

BoardSettings readBoardSettings(platform::Storage& storage, std::string_view commandLineUrl) {
  BoardSettings s;
  try {
    const FileRead read =
        readSmallFile(storage.files(), storage.folder() / kBoardSettingsFile, kMostSettingsBytes);
    // Any other status leaves the defaults: an empty url and the built-in board names.
    if (read.status == FileRead::Status::kContent) s = parseBoardSettings(read.bytes);
  } catch (...) {
    // No folder: only the command line can set the address.
  }
  // Comes after the file so that the command line wins; the file's board names still hold.
  if (!commandLineUrl.empty()) s.url = std::string(commandLineUrl);
  return s;
}

}  // namespace hop::engine
