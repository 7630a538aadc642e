/*
 * Turns the server's JSON settings into a checked Config and splits listen or store style
 * addresses into host and port. Loading reads the whole file and hands the text to the parser,
 * which refuses unknown keys and then passes each section to its own reader. A section that is
 * left out keeps the default from Config. The first problem found ends the work with a
 * ConfigError, so a caller gets either a complete Config or none.
 */
#include "config.hpp"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "strict_json.hpp"

namespace hop::board {
namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& key, const std::string& why) {
  throw ConfigError("config: " + key + ": " + why);
}

// Makes a misspelt key an error instead of a setting that silently keeps its default. The path in
// the message is the bare key at the top level and dotted below it, as in "limits.postPerMinute".
void refuseUnknownKeys(const json& object, const std::string& where,
                       std::initializer_list<std::string_view> known) {
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (auto k : known) found = found || key == k;
    if (!found) fail(where.empty() ? key : where + "." + key, "unknown key");
  }
}

std::map<std::string, BoardKind> readBoards(const json& value) {
  if (!value.is_object()) fail("boards", "must be an object of board name to kind");
  if (value.empty()) fail("boards", "must name at least one board");
  std::map<std::string, BoardKind> boards;
  for (const auto& [name, kind] : value.items()) {
    const std::string key = "boards." + name;
    if (!validBoardName(name)) fail(key, "a board name is 1-32 of a-z, 0-9, _ and -");
    // Comparing the JSON value directly also covers kinds that are not strings: a number or null
    // equals neither word and ends in the error.
    if (kind == "rank") {
      boards[name] = BoardKind::rank;
    } else if (kind == "score") {
      boards[name] = BoardKind::score;
    } else {
      fail(key, "the kind must be \"rank\" or \"score\"");
    }
  }
  return boards;
}

std::int64_t readLimit(const json& limits, const char* name, std::int64_t fallback) {
  if (!limits.contains(name)) return fallback;
  const auto v = safeInteger(limits.at(name));
  if (!v || *v < 1 || *v > 1'000'000'000) {
    fail(std::string("limits.") + name, "must be a whole number from 1 to 1000000000");
  }
  return *v;
}

Limits readLimits(const json& value) {
  if (!value.is_object()) fail("limits", "must be an object");
  refuseUnknownKeys(value, "limits", {"registrationsPerHour", "postsPerMinute", "readsPerMinute"});
  // A default-built Limits supplies the fallback for each key left out. The values below are given
  // by position, so they must stay in the order of the struct's fields.
  Limits d;
  return {readLimit(value, "registrationsPerHour", d.registrationsPerHour),
          readLimit(value, "postsPerMinute", d.postsPerMinute),
          readLimit(value, "readsPerMinute", d.readsPerMinute)};
}

// "http://" or "https://", a host of letters, digits, dots and dashes, and maybe ":port".
bool validOrigin(std::string_view o) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (!o.starts_with(scheme)) continue;
    std::string_view host = o.substr(scheme.size()), port;
    if (const auto colon = host.find(':'); colon != std::string_view::npos) {
      port = host.substr(colon + 1);
      host = host.substr(0, colon);
      // An empty port has to be refused here, since the digit check below passes on empty text. A
      // second colon ends up in the port and fails there.
      if (port.empty() || port.size() > 5) return false;
    }
    auto all = [](std::string_view text, auto ok) {
      for (char c : text) {
        // The character classes are undefined for negative values, which a plain char above 127
        // can be, hence the cast.
        if (!ok(static_cast<unsigned char>(c))) return false;
      }
      return true;
    };
    return !host.empty() &&
           all(host, [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; }) &&
           all(port, [](unsigned char c) { return std::isdigit(c) != 0; });
  }
  return false;
}

std::vector<std::string> readOrigins(const json& value) {
  if (!value.is_array()) fail("corsOrigins", "must be a list of origins");
  std::vector<std::string> origins;
  for (const auto& o : value) {
    if (!o.is_string() || !validOrigin(o.get<std::string>())) {
      fail("corsOrigins", "each entry is an origin such as \"https://example.org\"");
    }
    origins.push_back(o.get<std::string>());
  }
  return origins;
}

}  // namespace

// The name becomes part of a request path and of the braced hash tag in Redis keys. Allowing a
// slash or a brace would break the route match or the key's tag.
bool validBoardName(std::string_view name) {
  if (name.empty() || name.size() > 32) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

Config parseConfig(std::string_view text) {
  const auto doc = parseStrictJson(text);
  if (!doc) throw ConfigError("config: not valid JSON (or a key given twice)");
  if (!doc->is_object()) throw ConfigError("config: must be a JSON object");
  // Each new top-level setting must be added to this list as well as read below, or files that use
  // it are refused.
  refuseUnknownKeys(*doc, "", {"boards", "limits", "corsOrigins", "trustForwardedFor"});
  Config config;
  if (doc->contains("boards")) config.boards = readBoards(doc->at("boards"));
  if (doc->contains("limits")) config.limits = readLimits(doc->at("limits"));
  if (doc->contains("corsOrigins")) config.corsOrigins = readOrigins(doc->at("corsOrigins"));
  if (doc->contains("trustForwardedFor")) {
    const auto& t = doc->at("trustForwardedFor");
    if (!t.is_boolean()) fail("trustForwardedFor", "must be true or false");
    config.trustForwardedFor = t.get<bool>();
  }
  return config;
}

Config loadConfig(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ConfigError("config: cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return parseConfig(text.str());
}

// Accepts "host", "host:port", "[host]" and "[host]:port". An IPv6 address needs the brackets,
// because without them the last colon is taken as the start of the port: "[::1]:8080" gives "::1"
// and 8080, and "[::1]" keeps the default port.
Endpoint parseEndpoint(std::string_view text, int defaultPort) {
  Endpoint e;
  std::string_view portText;
  if (text.starts_with('[')) {
    const auto close = text.find(']');
    if (close == std::string_view::npos) throw ConfigError("address: missing ']'");
    e.host = text.substr(1, close - 1);
    if (close + 1 < text.size()) {
      if (text[close + 1] != ':') throw ConfigError("address: expected ':' after ']'");
      portText = text.substr(close + 2);
    }
  } else {
    const auto colon = text.rfind(':');
    // With no colon the position is npos, and substr then takes the whole text as the host.
    e.host = text.substr(0, colon);
    if (colon != std::string_view::npos) portText = text.substr(colon + 1);
  }
  if (e.host.empty()) throw ConfigError("address: missing host");
  e.port = defaultPort;
  // The second test catches a colon with nothing after it: "localhost:" is an error, not a request
  // for the default port.
  if (!portText.empty() || text.ends_with(':')) {
    int port = -1;
    const auto [end, err] =
        std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // Parsing must consume all of the text, so "80x" is refused although 80 was read. Port 0 is
    // accepted.
    if (err != std::errc() || end != portText.data() + portText.size() || port < 0 ||
        port > 65535) {
      throw ConfigError("address: bad port in " + std::string(text));
    }
    e.port = port;
  }
  return e;
}

}  // namespace hop::board
