#pragma once
// The HTTP API of the boards: routing, the checks in their documented order, the store calls
// and the JSON answers. Every error answers {"error": CODE}.
#include <httplib.h>

#include "board_store.hpp"
#include "config.hpp"

namespace hop::board {

class BoardApi {
 public:
  BoardApi(Config config, Store& store);
  // Answers any request: known routes, 404 not_found, 405 method_not_allowed, CORS.
  void handle(const httplib::Request& req, httplib::Response& res);

 private:
  void health(httplib::Response& res);
  void registerPlayer(const httplib::Request& req, httplib::Response& res);
  void postScore(const httplib::Request& req, httplib::Response& res, const std::string& board);
  void top(const httplib::Request& req, httplib::Response& res, const std::string& board);
  void me(const httplib::Request& req, httplib::Response& res, const std::string& board);

  Player authenticate(const httplib::Request& req);
  BoardKind boardKind(const std::string& board) const;
  void limitReads(const httplib::Request& req);
  void applyCors(const httplib::Request& req, httplib::Response& res, bool preflight) const;

  Config config_;
  BoardStore boards_;
};

// Writes {"error": code} with the status (and Retry-After for 429).
void answerError(httplib::Response& res, int status, const std::string& code,
                 std::int64_t retryAfter = 0);

}  // namespace hop::board
