#include "engine/board_client.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/board_reply.hpp"

namespace hop::engine {
namespace {

constexpr std::string_view kRank = "rank";
constexpr std::size_t kRankDetail = 2;  // rank, EXP
constexpr std::size_t kRunDetail = 9;   // minutes, seconds, five kinds' kills, bosses, coins

std::string whole(double v) {
  return std::to_string(static_cast<std::int64_t>(std::llround(v)));
}

std::string jsonText(std::string_view s) {
  std::string out(1, '"');
  out += s;
  out += '"';
  return out;
}

// Appends rather than `"literal" + string`, which GCC 12 misreads as an overlapping copy.
template <class... Parts>
std::string join(const Parts&... parts) {
  std::string out;
  (out += ... += parts);
  return out;
}

// The post's body; empty when its detail is not what the board's kind needs.
std::string postBody(std::string_view board, const PendingPost& p) {
  std::string body = join("{\"postId\":", jsonText(p.postId), ",\"value\":", whole(p.value));
  const std::vector<double>& d = p.detail;
  if (board == kRank) {
    if (d.size() != kRankDetail) return "";
    return join(body, ",\"rank\":", whole(d[0]), ",\"exp\":", whole(d[1]), "}");
  }
  if (d.size() != kRunDetail) return "";
  static constexpr const char* kRun[kRunDetail] = {"minutes",    "seconds",     "swordKills",
                                                   "arrowKills", "wizardKills", "heavyKills",
                                                   "flyerKills", "bossCount",   "coins"};
  body += ",\"run\":{";
  for (std::size_t i = 0; i < kRunDetail; ++i) {
    body += join(i == 0 ? "" : ",", jsonText(kRun[i]), ":", whole(d[i]));
  }
  return body + "}}";
}

bool dropped(const platform::HttpReply& r) {
  return r.answered && r.status >= 400 && r.status < 500 && r.status != 408 && r.status != 429;
}

// Runs `fn` with the lock released: file writes and requests must not hold up the game thread.
template <class F>
auto unlocked(std::unique_lock<std::mutex>& lock, F&& fn) {
  lock.unlock();
  struct Relock {
    std::unique_lock<std::mutex>& l;
    ~Relock() { l.lock(); }
  } relock{lock};
  return fn();
}

// The retry waits' random part comes from the OS, so games never share it.
std::uint_fast32_t jitterSeed() {
  const std::string hex = randomHex(4);
  return hex.empty() ? 1u : static_cast<std::uint_fast32_t>(std::stoul(hex, nullptr, 16));
}

}  // namespace

BoardClient::BoardClient(std::unique_ptr<platform::Storage> folder, platform::HttpTransport& http,
                         BoardUrl url, std::map<std::string, std::string, std::less<>> boards,
                         BoardClientTiming timing)
    : folder_(std::move(folder)),
      http_(http),
      url_(std::move(url)),
      boards_(std::move(boards)),
      timing_(timing),
      outbox_(*folder_),
      identity_(readIdentity(*folder_)),
      jitter_(jitterSeed()) {
  thread_ = std::thread([this] { run(); });
}

BoardClient::~BoardClient() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  http_.cancel();
  thread_.join();
}

void BoardClient::post(std::string_view board, double value, std::vector<double> detail) {
  if (!boards_.contains(board)) return;
  {
    const std::lock_guard lock(mutex_);
    incoming_.push_back({std::string(board), value, std::move(detail)});
  }
  wake_.notify_all();
}

void BoardClient::askHealth() {
  {
    const std::lock_guard lock(mutex_);
    healthWanted_ = true;
  }
  wake_.notify_all();
}

void BoardClient::askStandings() {
  {
    const std::lock_guard lock(mutex_);
    standingsWanted_ = true;
  }
  wake_.notify_all();
}

void BoardClient::keepHealthFresh() {
  {
    const std::lock_guard lock(mutex_);
    if (healthWanted_ || Clock::now() - lastHealth_ < timing_.healthEvery) return;
    healthWanted_ = true;
  }
  wake_.notify_all();
}

bool BoardClient::serviceAvailable() const {
  const std::lock_guard lock(mutex_);
  return available_;
}

platform::OnlineStanding BoardClient::standing(std::string_view board) const {
  const std::lock_guard lock(mutex_);
  const auto it = standings_.find(board);
  return it == standings_.end() ? platform::OnlineStanding{} : it->second;
}

bool BoardClient::waitIdle(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, limit, [&] {
    return !busy_ && incoming_.empty() && !healthWanted_ && !standingsWanted_;
  });
}

int BoardClient::requestsBegun() const {
  const std::lock_guard lock(mutex_);
  return begun_;
}

void BoardClient::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (!workDue(Clock::now())) {
      busy_ = false;
      idle_.notify_all();
      wake_.wait_until(lock, nextWake());
      continue;
    }
    busy_ = true;
    step(lock);
  }
  busy_ = false;
  idle_.notify_all();
}

bool BoardClient::workDue(Clock::time_point now) const {
  if (!incoming_.empty() || healthWanted_ || standingsWanted_) return true;
  if (!url_.tokenSafe() || (!identity_ && registration_.at > now)) return false;
  return std::any_of(boards_.begin(), boards_.end(), [&](const auto& b) {
    const auto r = retries_.find(b.first);
    return outbox_.pending(b.first) != nullptr && (r == retries_.end() || r->second.at <= now);
  });
}

BoardClient::Clock::time_point BoardClient::nextWake() const {
  const Clock::time_point idle = Clock::now() + std::chrono::hours(1);
  if (!url_.tokenSafe()) return idle;
  std::optional<Clock::time_point> post;
  for (const auto& [board, name] : boards_) {
    if (outbox_.pending(board) == nullptr) continue;
    const auto r = retries_.find(board);
    const Clock::time_point at = r == retries_.end() ? Clock::now() : r->second.at;
    post = post ? std::min(*post, at) : at;
  }
  if (!post) return idle;
  // A post without an identity waits for the next registration try too.
  return identity_ ? *post : std::max(*post, registration_.at);
}

void BoardClient::step(std::unique_lock<std::mutex>& lock) {
  if (!incoming_.empty()) {
    std::vector<Incoming> posts;
    posts.swap(incoming_);
    unlocked(lock, [&] {
      for (Incoming& p : posts) outbox_.put(p.board, p.value, std::move(p.detail));
    });
    return;
  }
  if (healthWanted_) return checkHealth(lock);
  const Clock::time_point now = Clock::now();
  // Posts carry the token: never over plain http to another machine.
  for (const auto& [board, name] : url_.tokenSafe() ? boards_ : decltype(boards_){}) {
    const auto r = retries_.find(board);
    if (outbox_.pending(board) == nullptr || (r != retries_.end() && r->second.at > now)) continue;
    if (ensureIdentity(lock)) sendPost(lock, board);
    return;
  }
  if (standingsWanted_) fetchStandings(lock);
}

platform::HttpReply BoardClient::exchange(std::unique_lock<std::mutex>& lock,
                                          platform::HttpRequest r) {
  ++begun_;
  return unlocked(lock, [&] { return http_.send(r); });
}

void BoardClient::checkHealth(std::unique_lock<std::mutex>& lock) {
  healthWanted_ = false;
  lastHealth_ = Clock::now();
  const platform::HttpReply reply =
      exchange(lock, {"GET", url_.at("/v1/health"), {}, "", timing_.healthTimeoutMs});
  const bool was = available_;
  available_ = reply.answered && reply.status == 200 && parseHealth(reply.body);
  // Back again: what waits goes now rather than at the end of its wait.
  if (available_ && !was) {
    for (auto& [board, retry] : retries_) retry.at = Clock::now();
    registration_.at = Clock::now();
  }
}

bool BoardClient::ensureIdentity(std::unique_lock<std::mutex>& lock) {
  if (identity_) return true;
  if (!url_.tokenSafe() || registration_.at > Clock::now()) return false;
  const std::string installId = randomHex(16);
  if (!isLowerHex(installId, 32)) {
    failed(registration_, {});
    return false;
  }
  const platform::HttpReply reply =
      exchange(lock, {"POST",
                      url_.at("/v1/players"),
                      {},
                      join("{\"installId\":", jsonText(installId), "}"),
                      timing_.requestTimeoutMs});
  const std::optional<Registration> r =
      reply.answered && reply.status == 201 ? parseRegistration(reply.body) : std::nullopt;
  if (!r) {
    // A taken id (409) is tried again with a fresh one after the same wait as any failure.
    failed(registration_, reply);
    return false;
  }
  registration_ = {};
  identity_ = BoardIdentity{installId, r->token, r->name};
  const BoardIdentity id = *identity_;
  unlocked(lock, [&] { saveIdentity(*folder_, id); });
  return true;
}

void BoardClient::sendPost(std::unique_lock<std::mutex>& lock, const std::string& board) {
  const PendingPost p = *outbox_.pending(board);
  const std::string body = postBody(board, p);
  if (body.empty()) {
    unlocked(lock, [&] { outbox_.settle(board, p.postId, -1); });
    return;
  }
  const platform::HttpReply reply =
      exchange(lock, {"POST", url_.at(join("/v1/boards/", serviceBoard(board), "/scores")),
                      authHeaders(), body, timing_.requestTimeoutMs});
  const std::optional<PostAnswer> answer =
      reply.answered && reply.status == 200 ? parsePostAnswer(reply.body) : std::nullopt;
  if (answer) {
    retries_.erase(board);
    platform::OnlineStanding& s = standings_[board];
    s.place = answer->place;
    s.value = answer->best;
    s.total = answer->total;
    unlocked(lock, [&] { outbox_.settle(board, p.postId, answer->best); });
  } else if (dropped(reply)) {
    retries_.erase(board);
    if (reply.status == 401) {
      // The service no longer knows this install: the next post registers it again.
      identity_.reset();
      unlocked(lock, [&] { forgetIdentity(*folder_); });
    }
    unlocked(lock, [&] { outbox_.settle(board, p.postId, -1); });
  } else {
    failed(retries_[board], reply);
  }
}

void BoardClient::fetchStandings(std::unique_lock<std::mutex>& lock) {
  standingsWanted_ = false;
  for (const auto& [board, name] : boards_) {
    const platform::HttpReply top = exchange(
        lock,
        {"GET", url_.at(join("/v1/boards/", name, "/top?n=10")), {}, "", timing_.requestTimeoutMs});
    if (const auto t = top.answered && top.status == 200 ? parseTop(top.body) : std::nullopt) {
      platform::OnlineStanding& s = standings_[board];
      s.known = true;
      s.top = t->entries;
      s.total = t->total;
    }
    if (!identity_ || !url_.tokenSafe()) continue;
    const platform::HttpReply me = exchange(lock, {"GET", url_.at(join("/v1/boards/", name, "/me")),
                                                   authHeaders(), "", timing_.requestTimeoutMs});
    platform::OnlineStanding& s = standings_[board];
    if (const auto m = me.answered && me.status == 200 ? parseMe(me.body) : std::nullopt) {
      s.place = m->place;
      s.value = m->value;
      s.total = std::max(s.total, m->total);
    } else if (me.answered && me.status == 404) {
      s.place = 0;
    }
  }
}

void BoardClient::failed(Retry& retry, const platform::HttpReply& reply) {
  const double doubling = std::pow(2.0, std::min(retry.failures, 30));
  const double most = static_cast<double>(timing_.mostRetry.count());
  const double base = std::min(static_cast<double>(timing_.firstRetry.count()) * doubling, most);
  double wait = base * std::uniform_real_distribution<double>(0.5, 1.0)(jitter_);
  if (reply.retryAfterSeconds >= 0) wait = std::max(wait, reply.retryAfterSeconds * 1000.0);
  ++retry.failures;
  retry.at = Clock::now() + std::chrono::milliseconds(static_cast<std::int64_t>(wait));
}

std::string BoardClient::serviceBoard(std::string_view board) const {
  const auto it = boards_.find(board);
  return it == boards_.end() ? std::string(board) : it->second;
}

std::vector<std::pair<std::string, std::string>> BoardClient::authHeaders() const {
  if (!identity_) return {};
  return {{"X-Install-Id", identity_->installId},
          {"Authorization", join("Bearer ", identity_->token)}};
}

}  // namespace hop::engine
