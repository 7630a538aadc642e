// Health, registration, routing and the checks every JSON body passes.
#include <string>

#include "board_fixture.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using Registration = BoardTest;

TEST_F(Registration, HealthAnswersOk) {
  const auto r = http().Get("/v1/health");
  // The result is empty when the request itself failed, so this has to stop the test before r is
  // dereferenced.
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(bodyOf(r), json({{"status", "ok"}}));
}

TEST_F(Registration, GivesATokenAndANameOnce) {
  const Player p = registerPlayer(1);
  EXPECT_EQ(p.token.size(), 64u);
  EXPECT_EQ(p.token.find_first_not_of("0123456789abcdef"), std::string::npos) << p.token;
  // Twelve characters are the eight of "Spartan-" plus four uppercase hex digits. The length is
  // asserted first because the digit search below finds nothing wrong in a name that ends at the
  // prefix.
  ASSERT_EQ(p.name.size(), 12u) << p.name;
  EXPECT_TRUE(p.name.starts_with("Spartan-")) << p.name;
  // The search starts at index 8, since the prefix itself holds letters that are not hex digits.
  EXPECT_EQ(p.name.find_first_not_of("0123456789ABCDEF", 8), std::string::npos) << p.name;
  // The same install id a second time must be refused with 409, so a token is handed out once and
  // cannot be fetched again by knowing the id.
  const auto again = postJson("/v1/players", {{"installId", p.installId}});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 409);
  EXPECT_EQ(errorOf(again), "already_registered");
  // The first token still works; the refused registration changed nothing.
  const auto post = postScore("rank", p, rankBody(postIdNumber(1), 1, 5));
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 200);
}

TEST_F(Registration, TokensDifferBetweenPlayers) {
  EXPECT_NE(registerPlayer(1).token, registerPlayer(2).token);
}

// One request to the registration route and its expected answer. An empty error stands for a reply
// that carries none, as in the 201 cases.
struct BodyCase {
  const char* name;
  std::string body;
  std::string contentType;
  int status;
  std::string error;
};

void PrintTo(const BodyCase& c, std::ostream* os) {
  *os << c.name;
}

class RegistrationBody : public BoardTest, public testing::WithParamInterface<BodyCase> {};

TEST_P(RegistrationBody, IsChecked) {
  const BodyCase& c = GetParam();
  const auto r = http().Post("/v1/players", c.body, c.contentType.c_str());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, c.status);
  EXPECT_EQ(errorOf(r), c.error);
  // Checked for refusals as well as successes: error replies must be JSON too, whatever content
  // type the request had.
  EXPECT_EQ(r->get_header_value("Content-Type"), "application/json");
}

const std::string kId = "0123456789abcdef0123456789abcdef";
// Built from kId, so it must stay below it: globals in one source file are initialized in the
// order they are defined.
const std::string kGood = R"({"installId":")" + kId + R"("})";

// A body of exactly `size` bytes: a valid registration padded with spaces.
std::string paddedTo(std::size_t size) {
  // The size must be at least that of kGood, which is 48 bytes; a smaller one would wrap the
  // unsigned subtraction and make the string constructor throw. For 2048 it adds 2000 spaces,
  // which JSON allows after the closing brace.
  return kGood + std::string(size - kGood.size(), ' ');
}

// The cases also fix the order of the checks: size first (4000 bytes of text/plain give 413, not
// 415), then media type (a lone "{" as text/plain gives 415, not 400), then the JSON and its
// fields. Three cases register the same kId and expect 201, so they depend on players not carrying
// over from one test to the next; a leftover registration would turn them into 409.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrationBody,
    testing::Values(
        BodyCase{"valid", kGood, "application/json", 201, ""},
        BodyCase{"charset_parameter", kGood, "application/json; charset=utf-8", 201, ""},
        BodyCase{"exactly_2048_bytes", paddedTo(2048), "application/json", 201, ""},
        BodyCase{"2049_bytes", paddedTo(2049), "application/json", 413, "too_large"},
        BodyCase{"too_large_before_media_type", paddedTo(4000), "text/plain", 413, "too_large"},
        BodyCase{"text_plain", kGood, "text/plain", 415, "not_json"},
        BodyCase{"no_content_type", kGood, "", 415, "not_json"},
        BodyCase{"media_type_before_shape", "{", "text/plain", 415, "not_json"},
        BodyCase{"broken_json", "{\"installId\":", "application/json", 400, "bad_request"},
        BodyCase{"not_an_object", "[1]", "application/json", 400, "bad_request"},
        BodyCase{"duplicate_key", R"({"installId":")" + kId + R"(","installId":")" + kId + "\"}",
                 "application/json", 400, "bad_request"},
        BodyCase{"extra_field", R"({"installId":")" + kId + R"(","x":1})", "application/json", 400,
                 "bad_request"},
        BodyCase{"missing_field", "{}", "application/json", 400, "bad_request"},
        BodyCase{"uppercase_hex", R"({"installId":"0123456789ABCDEF0123456789ABCDEF"})",
                 "application/json", 400, "bad_request"},
        BodyCase{"short_id", R"({"installId":"0123"})", "application/json", 400, "bad_request"},
        BodyCase{"number_id", R"({"installId":5})", "application/json", 400, "bad_request"},
        BodyCase{"invalid_utf8", "{\"installId\":\"\xff\xfe\"}", "application/json", 400,
                 "bad_request"}),
    nameFrom(&BodyCase::name));

struct RouteCase {
  const char* name;
  std::string method;
  std::string path;
  int status;
  std::string error;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
  *os << c.name;
}

class Routing : public BoardTest, public testing::WithParamInterface<RouteCase> {};

TEST_P(Routing, AnswersUnknownRoutesAndMethods) {
  const RouteCase& c = GetParam();
  // The request is built by hand because the method is part of the case, so the client's
  // per-method helpers do not fit.
  httplib::Request req;
  req.method = c.method;
  req.path = c.path;
  const auto r = http().send(req);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, c.status);
  EXPECT_EQ(errorOf(r), c.error);
}

// A path that matches no route gives 404, and a known path with the wrong method gives 405. The
// score and standing cases send no credentials and still expect 405, so the method has to be
// settled before the player is checked. A trailing slash makes a different path, not another
// spelling of the same one.
INSTANTIATE_TEST_SUITE_P(
    Cases, Routing,
    testing::Values(
        RouteCase{"unknown_path", "GET", "/v2/health", 404, "not_found"},
        RouteCase{"trailing_slash", "GET", "/v1/health/", 404, "not_found"},
        RouteCase{"unknown_board_action", "GET", "/v1/boards/rank/all", 404, "not_found"},
        RouteCase{"post_health", "POST", "/v1/health", 405, "method_not_allowed"},
        RouteCase{"get_players", "GET", "/v1/players", 405, "method_not_allowed"},
        RouteCase{"delete_scores", "DELETE", "/v1/boards/rank/scores", 405, "method_not_allowed"},
        RouteCase{"post_top", "POST", "/v1/boards/rank/top", 405, "method_not_allowed"},
        RouteCase{"put_me", "PUT", "/v1/boards/rank/me", 405, "method_not_allowed"}),
    nameFrom(&RouteCase::name));

}  // namespace
}  // namespace hop::test
