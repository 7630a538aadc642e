/*
 * Sends commands and Lua scripts to Redis over pooled hiredis connections. Both command and run
 * take a connection from acquire, make the call and hand it back through release before they look
 * at the error text. An error reply therefore keeps the connection, while a broken link throws
 * inside call and the connection closes as its unique_ptr unwinds. The mutex guards just the idle
 * list, so calls on different connections can run at once.
 */
#include "store.hpp"

#include <hiredis/hiredis.h>

#include <fstream>
#include <sstream>

#include "credentials.hpp"

namespace hop::board {
namespace {

constexpr timeval kCallTimeout{1, 0};
// Caps the idle list, not the number of connections open at once.
constexpr std::size_t kMaxIdle = 256;

// Arrays are copied recursively, and a type without a case here stays the default nil. Text is
// copied by length, so zero bytes inside it survive.
Reply copyReply(const redisReply& r) {
  Reply out;
  switch (r.type) {
    case REDIS_REPLY_INTEGER:
      out.type = Reply::Type::integer;
      out.integer = r.integer;
      break;
    case REDIS_REPLY_STRING:
      out.type = Reply::Type::string;
      out.text.assign(r.str, r.len);
      break;
    case REDIS_REPLY_STATUS:
      out.type = Reply::Type::status;
      out.text.assign(r.str, r.len);
      break;
    case REDIS_REPLY_ARRAY:
      out.type = Reply::Type::array;
      for (std::size_t i = 0; i < r.elements; ++i) out.elements.push_back(copyReply(*r.element[i]));
      break;
    default:
      break;
  }
  return out;
}

}  // namespace

struct Store::Connection {
  redisContext* context = nullptr;
  ~Connection() {
    if (context) redisFree(context);
  }

  // One call; an error reply comes back as its message in `error`, a broken link throws.
  Reply call(const std::vector<std::string>& args, std::string& error) {
    // These pointers refer into args, which must stay unchanged until the call returns.
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const auto& a : args) {
      argv.push_back(a.data());
      lengths.push_back(a.size());
    }
    auto* raw = static_cast<redisReply*>(
        redisCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data()));
    // A null reply means the link failed or timed out, and hiredis cannot reuse such a context.
    if (!raw) throw StoreUnavailable("store connection lost");
    Reply out;
    if (raw->type == REDIS_REPLY_ERROR) {
      error.assign(raw->str, raw->len);
    } else {
      out = copyReply(*raw);
    }
    freeReplyObject(raw);
    return out;
  }
};

// Relies on source being declared before sha1, so the hash is taken from the text already moved
// in.
Script::Script(std::string text) : source(std::move(text)), sha1(sha1Hex(source)) {}

Store::Store(StoreSettings settings) : settings_(std::move(settings)) {}
Store::~Store() = default;

std::unique_ptr<Store::Connection> Store::acquire() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      return c;
    }
  }
  // Connecting happens outside the lock, so a slow connect does not hold up threads that could
  // take an idle connection.
  auto c = std::make_unique<Connection>();
  c->context = redisConnectWithTimeout(settings_.host.c_str(), settings_.port, kCallTimeout);
  if (!c->context || c->context->err) throw StoreUnavailable("store unreachable");
  if (redisSetTimeout(c->context, kCallTimeout) != REDIS_OK) {
    throw StoreUnavailable("store timeout not set");
  }
  if (!settings_.password.empty()) {
    std::string error;
    c->call({"AUTH", settings_.password}, error);
    if (!error.empty()) throw StoreUnavailable("store refused the password");
  }
  return c;
}

void Store::release(std::unique_ptr<Connection> connection) {
  std::lock_guard lock(mutex_);
  // With the list full, the connection is closed when the parameter is destroyed.
  if (idle_.size() < kMaxIdle) idle_.push_back(std::move(connection));
}

Reply Store::command(const std::vector<std::string>& args) {
  auto c = acquire();
  std::string error;
  Reply reply = c->call(args, error);  // a throw drops the broken connection
  release(std::move(c));
  if (!error.empty()) throw StoreUnavailable("store error: " + error.substr(0, 80));
  return reply;
}

Reply Store::run(const Script& script, const std::vector<std::string>& keys,
                 const std::vector<std::string>& args) {
  std::vector<std::string> call{"EVALSHA", script.sha1, std::to_string(keys.size())};
  call.insert(call.end(), keys.begin(), keys.end());
  call.insert(call.end(), args.begin(), args.end());
  auto c = acquire();
  std::string error;
  Reply reply = c->call(call, error);
  // EVAL runs the source and also caches it, so the next EVALSHA finds it. The key count, keys and
  // arguments keep their places in the vector.
  if (error.starts_with("NOSCRIPT")) {
    error.clear();
    call[0] = "EVAL";
    call[1] = script.source;
    reply = c->call(call, error);
  }
  release(std::move(c));
  if (!error.empty()) throw StoreUnavailable("store error: " + error.substr(0, 80));
  return reply;
}

std::string readPasswordFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the store password file");
  std::ostringstream text;
  text << in.rdbuf();
  std::string password = text.str();
  // The order matters: "pw\r\n" loses \n, then \r. At most one of each goes, so "pw\n\n" keeps a
  // newline.
  if (password.ends_with('\n')) password.pop_back();
  if (password.ends_with('\r')) password.pop_back();
  return password;
}

}  // namespace hop::board
