// Posting to the boards: the answer, keeping the best, replays, and every refusal in order.
#include <string>

#include "board_fixture.hpp"
#include "game/core/scoring.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using Posting = BoardTest;

TEST_F(Posting, AnswersBestPlaceAndTotal) {
  const Player a = registerPlayer(1), b = registerPlayer(2);
  auto r = postScore("rank", a, rankBody(postIdNumber(1), 3, 7));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  // The literal pins the number itself, apart from the game's function. Rank 3 brings 4200 and exp
  // is added as it is, so exp 7 gives 4207; the exp_full_bar case below agrees with 4200 + 2400 =
  // 6600.
  EXPECT_EQ(bodyOf(r), json({{"best", 4207}, {"place", 1}, {"total", 1}}));
  r = postScore("rank", b, rankBody(postIdNumber(2), 4, 0));
  EXPECT_EQ(bodyOf(r), json({{"best", game::rankUpload(4, 0)}, {"place", 1}, {"total", 2}}));
  // The rank 4 post of b has moved a down to place 2, while a's own value stays.
  EXPECT_EQ(bodyOf(me("rank", a)), json({{"place", 2}, {"value", 4207}, {"total", 2}}));
}

TEST_F(Posting, ALowerValueKeepsTheBest) {
  const Player p = registerPlayer(1);
  postScore("best", p, scoreBody(postIdNumber(1), 10, 20, 60));
  const auto lower = postScore("best", p, scoreBody(postIdNumber(2), 1, 0, 0));
  const std::int64_t best = bodyOf(lower)["best"];
  // The answer to the weaker post still carries the first run: 600 for minutes, 300 for kills and
  // 1500 for coins make 2400, against 60 for the second run.
  EXPECT_EQ(best, 60 * 10 + 15 * 20 + 25 * 60);
  const auto higher = postScore("best", p, scoreBody(postIdNumber(3), 20, 20, 60));
  EXPECT_EQ(bodyOf(higher)["best"], 60 * 20 + 15 * 20 + 25 * 60);
  // Three posts by one player are still one entry, as total counts players and not posts.
  EXPECT_EQ(bodyOf(higher)["total"], 1);
}

TEST_F(Posting, ASeenPostIdGetsItsFirstAnswerAndChangesNothing) {
  const Player a = registerPlayer(1), b = registerPlayer(2);
  const auto first = postScore("rank", a, rankBody(postIdNumber(7), 2, 10));
  // This post makes the replay check sharp. The first answer said place 1 of 1, but from here on a
  // stands at place 2 of 2, so an answer worked out afresh would not equal the first one.
  postScore("rank", b, rankBody(postIdNumber(8), 5, 0));
  // The same id again, even with a higher value: the first answer, and the best stays.
  const auto replay = postScore("rank", a, rankBody(postIdNumber(7), 9, 0));
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->status, 200);
  EXPECT_EQ(bodyOf(replay), bodyOf(first));
  EXPECT_EQ(bodyOf(me("rank", a))["value"], game::rankUpload(2, 10));
  // The id is per player and board: another player or board may use it.
  EXPECT_EQ(bodyOf(postScore("rank", b, rankBody(postIdNumber(7), 6, 0)))["best"],
            game::rankUpload(6, 0));
}

TEST_F(Posting, AnErrorAnswerDoesNotMakeThePostIdSeen) {
  const Player p = registerPlayer(1);
  json bad = rankBody(postIdNumber(1), 3, 7);
  // The form and the ranges stay valid and only the sum is off, so the post gets as far as the
  // consistency check. The same id must then be accepted with the right value, or a client could
  // not correct a refused post.
  bad["value"] = 1;
  EXPECT_EQ(errorOf(postScore("rank", p, bad)), "inconsistent");
  const auto good = postScore("rank", p, rankBody(postIdNumber(1), 3, 7));
  EXPECT_EQ(bodyOf(good)["best"], 4207);
}

TEST_F(Posting, AnotherPlayersTokenIsRefused) {
  const Player a = registerPlayer(1), b = registerPlayer(2);
  // Both halves are genuine and only the pairing is wrong, so this passes only if the token is
  // checked against the install id it was issued for.
  const Player mixed{a.installId, b.token, ""};
  const auto r = postScore("rank", mixed, rankBody(postIdNumber(1), 1, 1));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 401);
  EXPECT_EQ(errorOf(r), "unauthorized");
  EXPECT_EQ(me("rank", mixed)->status, 401);
  // With a's own token the read gets past the credentials and finds no entry, which shows that the
  // refused post stored nothing for a.
  EXPECT_EQ(errorOf(me("rank", a)), "no_entry");
}

// A case edits a valid rank post (or swaps the board, headers or body) and names the answer.
struct PostCase {
  const char* name;
  std::string board = "rank";
  std::string body = "";  // empty: the valid body
  std::string contentType = "application/json";
  int auth = 0;  // 0 valid, 1 no token, 2 no install id, 3 unregistered id, 4 bad token shape
  int status = 200;
  // Stays empty for accepted posts, because errorOf() returns an empty string when an answer has
  // no error.
  std::string error = "";
};

// GoogleTest finds this through the argument's namespace and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const PostCase& c, std::ostream* os) {
  *os << c.name;
}

// SetUp() of the fixture runs for every parameter, so each case meets empty boards and unused post
// ids.
class PostRefusal : public BoardTest, public testing::WithParamInterface<PostCase> {};

// Some cases break two rules at once to pin the order of the checks. Together they show a
// malformed body answered before bad credentials, credentials before an unknown board, ranges
// before plausibility, and plausibility before a value that does not add up. Swapping two of these
// checks in the server changes the answer of such a case.
TEST_P(PostRefusal, AnswersTheFirstFailingCheck) {
  const PostCase& c = GetParam();
  const Player p = registerPlayer(1);
  httplib::Headers h;
  // Number 99 is never registered here. That case still sends p's real token below, so the id
  // alone is at fault.
  if (c.auth != 2) h.emplace("X-Install-Id", c.auth == 3 ? installIdNumber(99) : p.installId);
  // Dropping the first character leaves a token that is one short but otherwise p's own.
  if (c.auth == 4) h.emplace("Authorization", "Bearer " + p.token.substr(1));
  if (c.auth == 0 || c.auth == 2 || c.auth == 3) h.emplace("Authorization", "Bearer " + p.token);
  // The default is a rank body whatever the board. The rank_shape_on_score_board case relies on
  // that: it only changes the board and expects a 400.
  const std::string body = c.body.empty() ? rankBody(postIdNumber(1), 3, 7).dump() : c.body;
  const auto r =
      http().Post(("/v1/boards/" + c.board + "/scores").c_str(), h, body, c.contentType.c_str());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, c.status) << r->body;
  EXPECT_EQ(errorOf(r), c.error);
}

// 32 hex digits, the same form as postIdNumber() makes, so a case built on it fails for its other
// fields and not for its id.
const std::string kPid = "\"postId\":\"" + std::string(32, 'c') + "\"";
// Pastes the fields in as raw text, so a case decides the exact spelling, such as 4207.0 in place
// of 4207, or leaves a field out.
std::string rankJson(const std::string& fields) {
  return "{" + kPid + "," + fields + "}";
}
// The value is passed apart from the run so that the two can disagree. Where a case is about
// something else they match: early_boss sends 211 seconds + 1000 for the boss + 625 for 25 coins,
// leaving plausibility as the only fault.
std::string runJson(std::int64_t value, const std::string& run) {
  return "{" + kPid + ",\"value\":" + std::to_string(value) + ",\"run\":{" + run + "}}";
}
// Other kills are fixed at 0; score_example needs a heavy kill and so spells out its own fields.
// With a point per second, 15 per sword kill and 25 per coin, run(0, 10, 1, 0, 3) is worth 10 + 15
// + 75 = 100, which is why score_value_wrong is refused for sending 1.
std::string run(int minutes, int seconds, int sword, int boss, int coins) {
  return "\"minutes\":" + std::to_string(minutes) + ",\"seconds\":" + std::to_string(seconds) +
         ",\"swordKills\":" + std::to_string(sword) +
         ",\"arrowKills\":0,\"wizardKills\":0,\"heavyKills\":0,\"flyerKills\":0,\"bossCount\":" +
         std::to_string(boss) + ",\"coins\":" + std::to_string(coins);
}

// A 400 means the body has the wrong form, a 422 that well-formed numbers break a game rule; a
// negative exp counts as form, but rank 0 as range. Limits are tested from both sides where it
// matters: exp 2400 fills the bar of rank 3 and is accepted, 2401 is not, and rank 10000 passes
// where 10001 fails. The values of seconds_60 and minutes_6001 are correct sums (6001 * 60 =
// 360060), so only the range can refuse them. Keep that when adding cases, or a different check
// may answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, PostRefusal,
    testing::Values(
        PostCase{.name = "valid", .status = 200},
        PostCase{.name = "not_json_type",
                 .contentType = "text/plain",
                 .status = 415,
                 .error = "not_json"},
        PostCase{.name = "float_value",
                 .body = rankJson(R"("value":4207.0,"rank":3,"exp":7)"),
                 .status = 400,
                 .error = "bad_request"},
        PostCase{.name = "negative_exp",
                 .body = rankJson(R"("value":0,"rank":1,"exp":-1)"),
                 .status = 400,
                 .error = "bad_request"},
        PostCase{.name = "value_2_pow_53",
                 .body = rankJson(R"("value":9007199254740992,"rank":3,"exp":7)"),
                 .status = 400,
                 .error = "bad_request"},
        PostCase{.name = "value_as_string",
                 .body = rankJson(R"("value":"4207","rank":3,"exp":7)"),
                 .status = 400,
                 .error = "bad_request"},
        PostCase{.name = "extra_field",
                 .body = rankJson(R"("value":4207,"rank":3,"exp":7,"bonus":1)"),
                 .status = 400,
                 .error = "bad_request"},
        PostCase{.name = "missing_exp",
                 .body = rankJson(R"("value":4207,"rank":3)"),
                 .status = 400,
                 .error = "bad_request"},
        PostCase{.name = "score_shape_on_rank_board",
                 .body = runJson(0, run(0, 0, 0, 0, 0)),
                 .status = 400,
                 .error = "bad_request"},
        PostCase{.name = "bad_post_id",
                 .body = R"({"postId":"x","value":0,"rank":1,"exp":0})",
                 .status = 400,
                 .error = "bad_request"},
        PostCase{.name = "shape_before_auth",
                 .body = "{",
                 .auth = 1,
                 .status = 400,
                 .error = "bad_request"},
        PostCase{.name = "no_token", .auth = 1, .status = 401, .error = "unauthorized"},
        PostCase{.name = "no_install_id", .auth = 2, .status = 401, .error = "unauthorized"},
        PostCase{.name = "unregistered_id", .auth = 3, .status = 401, .error = "unauthorized"},
        PostCase{.name = "short_token", .auth = 4, .status = 401, .error = "unauthorized"},
        PostCase{
            .name = "unknown_board", .board = "weekly", .status = 404, .error = "unknown_board"},
        PostCase{.name = "auth_before_unknown_board",
                 .board = "weekly",
                 .auth = 1,
                 .status = 401,
                 .error = "unauthorized"},
        PostCase{.name = "rank_0",
                 .body = rankJson(R"("value":0,"rank":0,"exp":0)"),
                 .status = 422,
                 .error = "out_of_range"},
        PostCase{.name = "rank_10001",
                 .body = rankJson(R"("value":0,"rank":10001,"exp":0)"),
                 .status = 422,
                 .error = "out_of_range"},
        PostCase{.name = "exp_over_the_bar",
                 .body = rankJson(R"("value":4601,"rank":3,"exp":2401)"),
                 .status = 422,
                 .error = "out_of_range"},
        PostCase{.name = "exp_full_bar",
                 .body = rankJson(R"("value":6600,"rank":3,"exp":2400)"),
                 .status = 200},
        PostCase{.name = "top_rank",
                 .body = rankJson(R"("value":33323355999800,"rank":10000,"exp":2001800)"),
                 .status = 200},
        PostCase{.name = "rank_value_wrong",
                 .body = rankJson(R"("value":4208,"rank":3,"exp":7)"),
                 .status = 422,
                 .error = "inconsistent"},
        PostCase{.name = "score_example",
                 .board = "best",
                 .body = runJson(675,
                                 "\"minutes\":2,\"seconds\":5,\"swordKills\":10,"
                                 "\"arrowKills\":0,\"wizardKills\":0,\"heavyKills\":1,"
                                 "\"flyerKills\":0,\"bossCount\":0,\"coins\":12"),
                 .status = 200},
        PostCase{.name = "rank_shape_on_score_board",
                 .board = "best",
                 .status = 400,
                 .error = "bad_request"},
        PostCase{.name = "seconds_60",
                 .board = "best",
                 .body = runJson(60, run(0, 60, 0, 0, 0)),
                 .status = 422,
                 .error = "out_of_range"},
        PostCase{.name = "minutes_6001",
                 .board = "best",
                 .body = runJson(360060, run(6001, 0, 0, 0, 0)),
                 .status = 422,
                 .error = "out_of_range"},
        PostCase{.name = "out_of_range_before_implausible",
                 .board = "best",
                 .body = runJson(0, run(0, 60, 0, 9, 0)),
                 .status = 422,
                 .error = "out_of_range"},
        PostCase{.name = "early_boss",
                 .board = "best",
                 .body = runJson(211 + 1000 + 625, run(3, 31, 0, 1, 25)),
                 .status = 422,
                 .error = "implausible"},
        PostCase{.name = "implausible_before_inconsistent",
                 .board = "best",
                 .body = runJson(1, run(0, 10, 500, 0, 0)),
                 .status = 422,
                 .error = "implausible"},
        PostCase{.name = "score_value_wrong",
                 .board = "best",
                 .body = runJson(1, run(0, 10, 1, 0, 3)),
                 .status = 422,
                 .error = "inconsistent"}),
    nameFrom(&PostCase::name));

}  // namespace
}  // namespace hop::test
