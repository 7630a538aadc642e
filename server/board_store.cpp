#include "board_store.hpp"

#include <chrono>

namespace hop::board {
namespace {

// A board's members read "<order><name><install id>": `order` is 15 digits that fall as the
// board's counter rises, so among equal values (which Redis lists by member, highest first in
// a descending read) whoever reached the value first comes first.
constexpr std::size_t kOrderDigits = 15;
constexpr std::size_t kNameDigits = 4;
constexpr const char* kNamePrefix = "Spartan-";
constexpr std::int64_t kSeenSeconds = std::int64_t{24} * 60 * 60;

std::string playerKey(const std::string& installId) {
  return "hb:{p:" + installId + "}";
}
std::string boardKey(const std::string& board, const char* part) {
  return "hb:{b:" + board + "}:" + part;
}

// KEYS: board set, member by player, order counter. ARGV: install id, name digits, value.
// Shared by posts and seeding: replaces the player's member when the value is higher.
constexpr const char* kRaiseBest = R"lua(
local function raise(keys, pid, name, value)
  local member = redis.call('HGET', keys[2], pid)
  local best = nil
  if member then best = redis.call('ZSCORE', keys[1], member) end
  if best and tonumber(value) <= tonumber(best) then return best end
  local order = redis.call('INCR', keys[3])
  local fresh = string.format('%015d', 999999999999999 - order) .. name .. pid
  if member then redis.call('ZREM', keys[1], member) end
  redis.call('ZADD', keys[1], value, fresh)
  redis.call('HSET', keys[2], pid, fresh)
  return value
end
)lua";

// KEYS: set, members, counter, seen answer. ARGV: install id, name digits, value, seen ttl.
const Script kPost(std::string(kRaiseBest) + R"lua(
local seen = redis.call('GET', KEYS[4])
if seen then return seen end
local best = raise(KEYS, ARGV[1], ARGV[2], ARGV[3])
local place = redis.call('ZCOUNT', KEYS[1], '(' .. best, '+inf') + 1
local answer = best .. ' ' .. place .. ' ' .. redis.call('ZCARD', KEYS[1])
redis.call('SET', KEYS[4], answer, 'EX', ARGV[4])
return answer
)lua");

// KEYS: set, members, counter. ARGV: triples of install id, name digits, value.
const Script kSeed(std::string(kRaiseBest) + R"lua(
for i = 1, #ARGV, 3 do raise(KEYS, ARGV[i], ARGV[i + 1], ARGV[i + 2]) end
return #ARGV / 3
)lua");

// KEYS: set, members. ARGV: install id. Answers "value place total" or nil.
const Script kStanding(R"lua(
local member = redis.call('HGET', KEYS[2], ARGV[1])
if not member then return false end
local value = redis.call('ZSCORE', KEYS[1], member)
if not value then return false end
local place = redis.call('ZCOUNT', KEYS[1], '(' .. value, '+inf') + 1
return value .. ' ' .. place .. ' ' .. redis.call('ZCARD', KEYS[1])
)lua");

// KEYS: set. ARGV: n. Answers total, then member and score pairs from the top.
const Script kTop(R"lua(
local entries = redis.call('ZREVRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1, 'WITHSCORES')
table.insert(entries, 1, redis.call('ZCARD', KEYS[1]))
return entries
)lua");

// KEYS: window counter. ARGV: window length. Answers the count so far.
const Script kCount(R"lua(
local n = redis.call('INCR', KEYS[1])
if n == 1 then redis.call('EXPIRE', KEYS[1], ARGV[1]) end
return n
)lua");

std::int64_t toInt(const std::string& text) {
  std::size_t used = 0;
  const long long v = std::stoll(text, &used);
  if (used != text.size()) throw StoreUnavailable("store answered a bad number");
  return v;
}

Standing parseStanding(const std::string& text) {
  const auto a = text.find(' '), b = text.rfind(' ');
  if (a == std::string::npos || a == b) throw StoreUnavailable("store answered a bad standing");
  return {toInt(text.substr(0, a)), toInt(text.substr(a + 1, b - a - 1)),
          toInt(text.substr(b + 1))};
}

std::string nameDigits(const std::string& name) {
  return name.substr(name.size() - std::min(name.size(), kNameDigits));
}

}  // namespace

bool BoardStore::ping() {
  try {
    return store_.command({"PING"}).text == "PONG";
  } catch (const StoreUnavailable&) {
    return false;
  }
}

bool BoardStore::addPlayer(const std::string& installId, const Player& player) {
  const Reply r =
      store_.command({"SET", playerKey(installId), player.tokenHash + " " + player.name, "NX"});
  return r.type == Reply::Type::status;
}

std::optional<Player> BoardStore::player(const std::string& installId) {
  const Reply r = store_.command({"GET", playerKey(installId)});
  if (r.type != Reply::Type::string) return std::nullopt;
  const auto space = r.text.find(' ');
  if (space == std::string::npos) return std::nullopt;
  return Player{r.text.substr(0, space), r.text.substr(space + 1)};
}

Standing BoardStore::post(const std::string& board, const std::string& installId,
                          const std::string& name, const std::string& postId, std::int64_t value) {
  const Reply r = store_.run(
      kPost,
      {boardKey(board, "scores"), boardKey(board, "members"), boardKey(board, "order"),
       boardKey(board, "seen:") + installId + ":" + postId},
      {installId, nameDigits(name), std::to_string(value), std::to_string(kSeenSeconds)});
  if (r.type != Reply::Type::string) throw StoreUnavailable("store answered a bad post");
  return parseStanding(r.text);
}

std::optional<Standing> BoardStore::standing(const std::string& board,
                                             const std::string& installId) {
  const Reply r =
      store_.run(kStanding, {boardKey(board, "scores"), boardKey(board, "members")}, {installId});
  if (r.type != Reply::Type::string) return std::nullopt;
  return parseStanding(r.text);
}

TopList BoardStore::top(const std::string& board, int n) {
  const Reply r = store_.run(kTop, {boardKey(board, "scores")}, {std::to_string(n)});
  if (r.type != Reply::Type::array || r.elements.empty()) {
    throw StoreUnavailable("store answered a bad list");
  }
  TopList list;
  list.total = r.elements[0].integer;
  for (std::size_t i = 1; i + 1 < r.elements.size(); i += 2) {
    const std::string& member = r.elements[i].text;
    TopEntry e;
    e.value = toInt(r.elements[i + 1].text);
    e.name = kNamePrefix + member.substr(kOrderDigits, kNameDigits);
    // Equal values share the place of the first of them.
    const bool tie = !list.entries.empty() && list.entries.back().value == e.value;
    e.place = tie ? list.entries.back().place : static_cast<std::int64_t>(list.entries.size()) + 1;
    list.entries.push_back(std::move(e));
  }
  return list;
}

std::optional<std::int64_t> BoardStore::overLimit(const std::string& scope,
                                                  const std::string& subject, std::int64_t limit,
                                                  std::int64_t windowSeconds) {
  using namespace std::chrono;
  const std::int64_t now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  const std::int64_t window = now / windowSeconds;
  const std::string key = "hb:{rl:" + scope + ":" + subject + "}:" + std::to_string(window);
  const Reply r = store_.run(kCount, {key}, {std::to_string(windowSeconds)});
  if (r.integer <= limit) return std::nullopt;
  return (window + 1) * windowSeconds - now;
}

void BoardStore::seed(const std::string& board, const std::vector<SeedEntry>& entries) {
  std::vector<std::string> args;
  args.reserve(entries.size() * 3);
  for (const auto& e : entries) {
    args.push_back(e.installId);
    args.push_back(nameDigits(e.name));
    args.push_back(std::to_string(e.value));
  }
  store_.run(kSeed,
             {boardKey(board, "scores"), boardKey(board, "members"), boardKey(board, "order")},
             args);
}

}  // namespace hop::board
