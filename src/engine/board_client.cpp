/*
 * Sends scores to an online board service and keeps the latest standings, one request at a time.
 * Callers queue posts or raise flags under mutex_; nextJob turns that into a request, and finish
 * applies the reply to the outbox, identity, retry times and standings. A thread in run drives a
 * blocking transport, while an async one moves on when pump is called. File writes and blocking
 * sends happen with the lock released, so shared state can change across them.
 */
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

// Rounds to the nearest whole number, halves away from zero, so 2.5 is sent as 3 and no fraction
// or exponent reaches the JSON.
std::string whole(double v) {
  return std::to_string(static_cast<std::int64_t>(std::llround(v)));
}

// Adds quotes but escapes nothing, so pass only text without quotes, backslashes or control
// characters, such as a hex id or the field names below.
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
  // A rank board with value 7 and detail {3, 120} ends in "value":7,"rank":3,"exp":120. Other
  // boards nest their nine numbers under "run", in the order of kRun, which must match the order
  // of the detail.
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

// True for refusals that sending the same post again would not change. No answer, 408, 429 and 5xx
// are worth another try: 422 drops the post, 503 keeps it.
bool dropped(const platform::HttpReply& r) {
  return r.answered && r.status >= 400 && r.status < 500 && r.status != 408 && r.status != 429;
}

// Runs `fn` with the lock released: file writes and requests must not hold up the game thread.
template <class F>
auto unlocked(std::unique_lock<std::mutex>& lock, F&& fn) {
  // The caller must hold the lock. Relock takes it back when the scope ends, also if fn throws, so
  // callers can rely on holding it afterwards. What fn uses should be a copy or belong to the
  // working side alone.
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
  // Without random bytes the seed falls back to 1, which still gives working waits.
  return hex.empty() ? 1u : static_cast<std::uint_fast32_t>(std::stoul(hex, nullptr, 16));
}

}  // namespace

BoardClient::BoardClient(std::unique_ptr<platform::Storage> folder, platform::HttpTransport& http,
                         BoardUrl url, Boards boards, BoardClientTiming timing)
    : BoardClient(std::move(folder), &http, nullptr, std::move(url), std::move(boards), timing) {}

BoardClient::BoardClient(std::unique_ptr<platform::Storage> folder, platform::AsyncHttp& http,
                         BoardUrl url, Boards boards, BoardClientTiming timing)
    : BoardClient(std::move(folder), nullptr, &http, std::move(url), std::move(boards), timing) {}

// The public constructors pass one transport and null for the other, and that choice decides
// between thread and pump. outbox_ and identity_ are read from *folder_, so folder_ has to be
// initialised before them.
BoardClient::BoardClient(std::unique_ptr<platform::Storage> folder,
                         platform::HttpTransport* blocking, platform::AsyncHttp* async,
                         BoardUrl url, Boards boards, BoardClientTiming timing)
    : folder_(std::move(folder)),
      blocking_(blocking),
      async_(async),
      url_(std::move(url)),
      boards_(std::move(boards)),
      timing_(timing),
      outbox_(*folder_),
      identity_(readIdentity(*folder_)),
      jitter_(jitterSeed()) {
  // Started in the body, once the members are built, because run uses them at once.
  if (blocking_ != nullptr) thread_ = std::thread([this] { run(); });
}

BoardClient::~BoardClient() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock so that run cannot miss it between testing stopping_ and going to sleep.
    stopping_ = true;
  }
  wake_.notify_all();
  if (blocking_ != nullptr) {
    // The lock is already released, as run needs it to finish. cancel comes before join because
    // the thread may be inside send.
    blocking_->cancel();
    thread_.join();
  }
}

// Only queues the post; nextJob moves it to the outbox, which keeps file writing off the caller's
// thread. Unknown boards are ignored.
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
    // A flag rather than a count: several asks before the next job become one request.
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

// Cheap to call often: it does nothing while a check is already wanted or the last one began less
// than healthEvery ago.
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

// False when the limit passes first. Idle does not mean that everything was sent: a post waiting
// for its retry time does not count as work.
bool BoardClient::waitIdle(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, limit, [&] { return !busy_ && !asked() && reads_.empty(); });
}

int BoardClient::requestsBegun() const {
  const std::lock_guard lock(mutex_);
  return begun_;
}

// Call with mutex_ held.
bool BoardClient::asked() const {
  return !incoming_.empty() || healthWanted_ || standingsWanted_;
}

void BoardClient::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // Set before nextJob, which can empty incoming_ and then release the lock to write files;
    // otherwise waitIdle could take that moment for idle.
    busy_ = true;
    std::optional<Job> job = nextJob(lock);
    if (!job) {
      // Something asked for while the lock was let go is taken at once.
      if (asked()) continue;
      busy_ = false;
      idle_.notify_all();
      // An early or spurious wake does no harm, since the loop looks for work afresh.
      wake_.wait_until(lock, nextWake());
      continue;
    }
    ++begun_;
    const platform::HttpReply reply = unlocked(lock, [&] { return blocking_->send(job->request); });
    finish(lock, *job, reply);
  }
  busy_ = false;
  idle_.notify_all();
}

// Meant to be called repeatedly: it returns at once while a reply is outstanding, and otherwise
// handles the reply and starts the next request in the same call.
void BoardClient::pump() {
  if (async_ == nullptr) return;
  std::unique_lock lock(mutex_);
  if (inFlight_) {
    std::optional<platform::HttpReply> reply = async_->take();
    if (!reply) return;
    // Moved out and cleared before finish, which may release the lock.
    const Job job = std::move(*inFlight_);
    inFlight_.reset();
    finish(lock, job, *reply);
  }
  if (stopping_) return;
  inFlight_ = nextJob(lock);
  if (!inFlight_) return;
  ++begun_;
  async_->start(inFlight_->request);
}

// The earliest time a waiting post may go, or an hour ahead if none can. A board without a retry
// entry is due now.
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
  // With posts due in 5 and 20 seconds the answer is 5; without an identity and with registration
  // due in 12, it is 12.
  if (!post) return idle;
  // A post without an identity waits for the next registration try too.
  return identity_ ? *post : std::max(*post, registration_.at);
}

platform::HttpRequest BoardClient::request(std::string method, const std::string& route,
                                           std::string body, bool withToken) const {
  platform::HttpRequest r{
      std::move(method), url_.at(route), {}, std::move(body), timing_.requestTimeoutMs};
  if (withToken && identity_) {
    r.headers = {{"X-Install-Id", identity_->installId},
                 {"Authorization", join("Bearer ", identity_->token)}};
  }
  return r;
}

// Posts first (after health), then the standings' reads; new posts go to the outbox before
// anything else.
std::optional<BoardClient::Job> BoardClient::nextJob(std::unique_lock<std::mutex>& lock) {
  if (!incoming_.empty()) {
    std::vector<Incoming> posts;
    // Taking the whole queue lets post() add more while the outbox writes without the lock.
    posts.swap(incoming_);
    unlocked(lock, [&] {
      for (Incoming& p : posts) outbox_.put(p.board, p.value, std::move(p.detail));
    });
  }
  if (healthWanted_) {
    // Cleared before sending, so an ask made during the check leads to another one.
    healthWanted_ = false;
    lastHealth_ = Clock::now();
    platform::HttpRequest r = request("GET", "/v1/health", "", false);
    r.timeoutMs = timing_.healthTimeoutMs;
    return Job{Job::Kind::health, "", "", std::move(r)};
  }
  if (std::optional<Job> post = nextPost(lock)) return post;
  if (standingsWanted_) queueStandings();
  if (reads_.empty()) return std::nullopt;
  Job job = std::move(reads_.front());
  reads_.pop_front();
  return job;
}

std::optional<BoardClient::Job> BoardClient::nextPost(std::unique_lock<std::mutex>& lock) {
  // Posts carry the token: never over plain http to another machine.
  if (!url_.tokenSafe()) return std::nullopt;
  const Clock::time_point now = Clock::now();
  for (const auto& [board, name] : boards_) {
    const PendingPost* p = outbox_.pending(board);
    const auto r = retries_.find(board);
    // Skips boards with nothing waiting or whose retry time is still ahead, so one failing board
    // does not hold up the others.
    if (p == nullptr || (r != retries_.end() && r->second.at > now)) continue;
    if (!identity_) {
      // Every post needs the identity, so a registration that is not due yet stops the scan
      // instead of moving on to the next board.
      if (registration_.at > now) return std::nullopt;
      std::string installId = randomHex(16);
      // A failed random source counts as a failed registration, which spaces out the next attempt.
      if (!isLowerHex(installId, 32)) {
        failed(registration_, {});
        return std::nullopt;
      }
      std::string body = join("{\"installId\":", jsonText(installId), "}");
      return Job{Job::Kind::registration, "", std::move(installId),
                 request("POST", "/v1/players", std::move(body), false)};
    }
    std::string body = postBody(board, *p);
    if (body.empty()) {
      // Not what the board's kind needs: it can never be taken.
      const std::string id = p->postId, b = board;
      unlocked(lock, [&] { outbox_.settle(b, id, -1); });
      return nextPost(lock);
    }
    // The postId travels with the job, so settle is told which post was answered even if the board
    // has a newer one by then.
    return Job{Job::Kind::post, board, p->postId,
               request("POST", join("/v1/boards/", name, "/scores"), std::move(body), true)};
  }
  return std::nullopt;
}

void BoardClient::queueStandings() {
  standingsWanted_ = false;
  // Unsent reads from an earlier ask are thrown away so they do not pile up. Three boards give six
  // reads with a usable identity and three without, as the "me" read needs the token.
  reads_.clear();
  for (const auto& [board, name] : boards_) {
    reads_.push_back({Job::Kind::top, board, "",
                      request("GET", join("/v1/boards/", name, "/top?n=10"), "", false)});
    if (identity_ && url_.tokenSafe()) {
      reads_.push_back(
          {Job::Kind::me, board, "", request("GET", join("/v1/boards/", name, "/me"), "", true)});
    }
  }
}

// Entered and left with the lock held, though saving to disk releases it in between.
void BoardClient::finish(std::unique_lock<std::mutex>& lock, const Job& job,
                         const platform::HttpReply& r) {
  switch (job.kind) {
    case Job::Kind::health: {
      const bool was = available_;
      available_ = r.answered && r.status == 200 && parseHealth(r.body);
      // Back again: what waits goes now rather than at the end of its wait.
      if (available_ && !was) {
        for (auto& [board, retry] : retries_) retry.at = Clock::now();
        registration_.at = Clock::now();
      }
      return;
    }
    case Job::Kind::registration: {
      const std::optional<Registration> reg =
          r.answered && r.status == 201 ? parseRegistration(r.body) : std::nullopt;
      // A taken id (409) is tried again with a fresh one after the same wait as any failure.
      if (!reg) return failed(registration_, r);
      registration_ = {};
      identity_ = BoardIdentity{job.key, reg->token, reg->name};
      // A copy, since the save runs without the lock.
      const BoardIdentity id = *identity_;
      unlocked(lock, [&] { saveIdentity(*folder_, id); });
      return;
    }
    case Job::Kind::post:
      return finishPost(lock, job, r);
    case Job::Kind::top:
    case Job::Kind::me:
      return finishRead(job, r);
  }
}

// Three outcomes: an answer settles the post and updates the standing, a lasting refusal gives the
// post up, and anything else keeps it and sets a retry time.
void BoardClient::finishPost(std::unique_lock<std::mutex>& lock, const Job& job,
                             const platform::HttpReply& r) {
  const std::optional<PostAnswer> answer =
      r.answered && r.status == 200 ? parsePostAnswer(r.body) : std::nullopt;
  if (answer) {
    retries_.erase(job.board);
    platform::OnlineStanding& s = standings_[job.board];
    s.place = answer->place;
    s.value = answer->best;
    s.total = answer->total;
    unlocked(lock, [&] { outbox_.settle(job.board, job.key, answer->best); });
  } else if (dropped(r)) {
    retries_.erase(job.board);
    if (r.status == 401) {
      // The service no longer knows this install: the next post registers it again.
      identity_.reset();
      unlocked(lock, [&] { forgetIdentity(*folder_); });
    }
    // Reached after a 401 too, so the refused post is given up along with the identity.
    unlocked(lock, [&] { outbox_.settle(job.board, job.key, -1); });
  } else {
    // The first failure creates the board's entry here.
    failed(retries_[job.board], r);
  }
}

// A failed read leaves the earlier standing in place and is not queued again; the next
// askStandings brings a new one.
void BoardClient::finishRead(const Job& job, const platform::HttpReply& r) {
  platform::OnlineStanding& s = standings_[job.board];
  if (job.kind == Job::Kind::top) {
    if (const auto t = r.answered && r.status == 200 ? parseTop(r.body) : std::nullopt) {
      s.known = true;
      s.top = t->entries;
      s.total = t->total;
    }
    return;
  }
  if (const auto m = r.answered && r.status == 200 ? parseMe(r.body) : std::nullopt) {
    s.place = m->place;
    s.value = m->value;
    // The top list sets total as well, so the larger of the two figures is kept.
    s.total = std::max(s.total, m->total);
  } else if (r.answered && r.status == 404) {
    // The service has no entry for this player, shown as place 0.
    s.place = 0;
  }
}

// Doubles the wait per failure up to mostRetry, then takes a random 50 to 100 percent of it. With
// firstRetry at 1000 ms, mostRetry at 60000 and 3 earlier failures, the base is 8000 and the wait
// 4000 to 8000 ms.
void BoardClient::failed(Retry& retry, const platform::HttpReply& reply) {
  const double doubling = std::pow(2.0, std::min(retry.failures, 30));
  const double most = static_cast<double>(timing_.mostRetry.count());
  const double base = std::min(static_cast<double>(timing_.firstRetry.count()) * doubling, most);
  double wait = base * std::uniform_real_distribution<double>(0.5, 1.0)(jitter_);
  // The service's own figure is a lower bound and may exceed mostRetry: 120 seconds gives at least
  // 120000 ms.
  if (reply.retryAfterSeconds >= 0) wait = std::max(wait, reply.retryAfterSeconds * 1000.0);
  // Raised after the wait is worked out, so a first failure uses firstRetry undoubled.
  ++retry.failures;
  retry.at = Clock::now() + std::chrono::milliseconds(static_cast<std::int64_t>(wait));
}

}  // namespace hop::engine
