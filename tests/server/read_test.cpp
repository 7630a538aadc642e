// Reading the boards: the top list with shared places, its size, and a player's own standing.
#include <string>

#include "board_fixture.hpp"
#include "game/core/scoring.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using Reading = BoardTest;

// The whole body is compared, so an empty board must answer with an empty array and a total of 0,
// not null, a missing field or an error.
TEST_F(Reading, AnEmptyBoardListsNothing) {
  const auto r = http().Get("/v1/boards/best/top");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(bodyOf(r), json({{"entries", json::array()}, {"total", 0}}));
}

TEST_F(Reading, TiesSharePlacesInTheOrderTheyWereReached) {
  // Values posted in this order: b reaches 4207 first, then d, then a raises to it later.
  const Player a = registerPlayer(1), b = registerPlayer(2), c = registerPlayer(3),
               d = registerPlayer(4);
  // a starts below the tie on purpose: it posts first but reaches 4207 last, so ordering by first
  // post or by registration would give a different list from the one expected below.
  postScore("rank", a, rankBody(postIdNumber(1), 1, 5));
  postScore("rank", b, rankBody(postIdNumber(2), 3, 7));
  postScore("rank", c, rankBody(postIdNumber(3), 4, 0));
  postScore("rank", d, rankBody(postIdNumber(4), 3, 7));
  const auto raised = postScore("rank", a, rankBody(postIdNumber(5), 3, 7));
  // Only c stands above 4207, so a moves to place 2. The total stays 4 because a raise replaces
  // the player's entry instead of adding one.
  EXPECT_EQ(bodyOf(raised), json({{"best", 4207}, {"place", 2}, {"total", 4}}));
  const json top = bodyOf(http().Get("/v1/boards/rank/top"));
  // JSON arrays compare element by element, so this fixes the order inside the tie (b, d, a) as
  // well as the shared place 2.
  const json want = {{"entries",
                      {{{"place", 1}, {"name", c.name}, {"value", game::rankUpload(4, 0)}},
                       {{"place", 2}, {"name", b.name}, {"value", 4207}},
                       {{"place", 2}, {"name", d.name}, {"value", 4207}},
                       {{"place", 2}, {"name", a.name}, {"value", 4207}}}},
                     {"total", 4}};
  EXPECT_EQ(top, want);
  // d sits third in the list, yet its own standing must give the shared place 2, the same as the
  // top list does.
  EXPECT_EQ(bodyOf(me("rank", d)), json({{"place", 2}, {"value", 4207}, {"total", 4}}));
  // The limit counts entries, not places: n=2 cuts through the tie and returns c and b only.
  EXPECT_EQ(bodyOf(http().Get("/v1/boards/rank/top?n=2"))["entries"].size(), 2u);
}

TEST_F(Reading, BoardsAreSeparate) {
  const Player p = registerPlayer(1);
  postScore("best", p, scoreBody(postIdNumber(1), 5, 10, 30));
  EXPECT_EQ(bodyOf(http().Get("/v1/boards/rank/top"))["total"], 0);
  // The player is registered and has a score on the other board, so the answer is a missing entry,
  // not a refused login.
  EXPECT_EQ(errorOf(me("rank", p)), "no_entry");
  EXPECT_EQ(bodyOf(me("best", p))["value"], 300 + 150 + 750);
}

struct TopCase {
  const char* name;
  // Appended to the path as it is, so it carries its own "?" or is empty.
  std::string query;
  int status;
  std::string error;
};

void PrintTo(const TopCase& c, std::ostream* os) {
  *os << c.name;
}

// BoardTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class TopQuery : public BoardTest, public testing::WithParamInterface<TopCase> {};

TEST_P(TopQuery, ChecksN) {
  const TopCase& c = GetParam();
  const auto r = http().Get(("/v1/boards/rank/top" + c.query).c_str());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, c.status);
  EXPECT_EQ(errorOf(r), c.error);
}

// Accepted values run from 1 to 100 inclusive, with both edges and their outer neighbours tested.
// An empty n is refused rather than read as absent, 5.0 is refused although it is whole, and a
// repeated n is refused rather than one of the two being picked.
INSTANTIATE_TEST_SUITE_P(Cases, TopQuery,
                         testing::Values(TopCase{"default", "", 200, ""},
                                         TopCase{"n_1", "?n=1", 200, ""},
                                         TopCase{"n_100", "?n=100", 200, ""},
                                         TopCase{"n_0", "?n=0", 400, "bad_request"},
                                         TopCase{"n_101", "?n=101", 400, "bad_request"},
                                         TopCase{"n_negative", "?n=-1", 400, "bad_request"},
                                         TopCase{"n_word", "?n=ten", 400, "bad_request"},
                                         TopCase{"n_float", "?n=5.0", 400, "bad_request"},
                                         TopCase{"n_empty", "?n=", 400, "bad_request"},
                                         TopCase{"n_twice", "?n=5&n=6", 400, "bad_request"}),
                         nameFrom(&TopCase::name));

TEST_F(Reading, UnknownBoardsAreNamed) {
  EXPECT_EQ(errorOf(http().Get("/v1/boards/weekly/top")), "unknown_board");
  // Both the board and n are wrong here, and the answer must be about n: the query is checked
  // before the board name is looked up.
  EXPECT_EQ(errorOf(http().Get("/v1/boards/weekly/top?n=0")), "bad_request");
  const Player p = registerPlayer(1);
  EXPECT_EQ(errorOf(me("weekly", p)), "unknown_board");
  // A plain GET carries no credentials, so even a board that exists answers unauthorized.
  EXPECT_EQ(errorOf(http().Get("/v1/boards/rank/me")), "unauthorized");
}

}  // namespace
}  // namespace hop::test
