// Reading the online board's answers and its address: what passes, and what is refused.
#include "engine/board_reply.hpp"

#include <gtest/gtest.h>

#include "engine/board_settings.hpp"

namespace hop::engine {
namespace {

TEST(BoardReply, ReadsTheDocumentedAnswers) {
  EXPECT_TRUE(parseHealth(R"({"status":"ok"})"));
  // Blanks around the object and after the colons must not matter, so this body has both.
  const auto post = parsePostAnswer(R"( {"best": 4207, "place": 1234, "total": 50000} )");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->place, 1234);
  EXPECT_EQ(post->total, 50000);
  const auto top = parseTop(
      R"({"entries":[{"place":1,"name":"Spartan-00AB","value":9},{"place":1,"name":"Spartan-\u0041","value":9}],"total":2})");
  ASSERT_TRUE(top);
  // Stops the test here on a short list, since entries[1] is read next.
  ASSERT_EQ(top->entries.size(), 2u);
  EXPECT_EQ(top->entries[1].name, "Spartan-A");
  // A board nobody has posted to is a good answer, not a failed parse.
  EXPECT_TRUE(parseTop(R"({"entries":[],"total":0})"));
  EXPECT_EQ(parseErrorCode(R"({"error":"rate_limited"})"), "rate_limited");
}

TEST(BoardReply, RefusesAnythingElse) {
  // 9007199254740992 is 2^53, where a double stops telling neighbouring whole numbers apart. The
  // last two are not JSON at all: text after the closing brace, and a number with a leading zero.
  for (const char* body :
       {"", "{", "null", "[]", R"({"best":1,"place":2,"total":1})",  // a place past the total
        R"({"best":1.5,"place":1,"total":1})", R"({"best":-1,"place":1,"total":1})",
        R"({"best":9007199254740992,"place":1,"total":1})", R"({"best":"1","place":1,"total":1})",
        R"({"best":1,"place":1,"total":1} x)", R"({"best":01,"place":1,"total":1})"}) {
    EXPECT_FALSE(parsePostAnswer(body)) << body;
  }
  for (const char* body : {R"({"entries":[{"place":1,"name":"","value":1}],"total":1})",
                           R"({"entries":[{"place":1,"name":"a\u0007b","value":1}],"total":1})",
                           R"({"entries":[{"place":1,"name":"x","value":1}],"total":0})",
                           R"({"entries":{},"total":1})", R"({"total":1})"}) {
    EXPECT_FALSE(parseTop(body)) << body;
  }
  EXPECT_FALSE(parseRegistration(R"({"token":"ABC","name":"Spartan-0001"})"));
  EXPECT_FALSE(parseHealth(R"({"status":"down"})"));
  // Deep nesting is refused, not followed.
  EXPECT_FALSE(parseHealth(std::string(10000, '[') + std::string(10000, ']')));
}

TEST(BoardUrl, TakesHttpAndHttpsAddressesOnly) {
  // tokenSafe and health are compared only for addresses marked good.
  struct Case {
    const char* text;
    bool good, tokenSafe;
    const char* health;
  };
  // All of 127.x.x.x counts as loopback, but 127.0.0.1.example.com is a remote host that merely
  // starts the same way, so matching on the prefix would send it the token over plain http. A
  // trailing slash is dropped before the path is joined, while a path such as /board stays in
  // front of it.
  for (const Case& c : std::vector<Case>{
           {"https://board.example.com", true, true, "https://board.example.com/v1/health"},
           {"http://board.example.com:8090/", true, false,
            "http://board.example.com:8090/v1/health"},
           {"http://127.0.0.1:8090", true, true, "http://127.0.0.1:8090/v1/health"},
           {"http://127.9.0.1", true, true, "http://127.9.0.1/v1/health"},
           {"http://127.0.0.1.example.com", true, false, "http://127.0.0.1.example.com/v1/health"},
           {"http://[::1]:80/board", true, true, "http://[::1]:80/board/v1/health"},
           {"http://localhost", true, true, "http://localhost/v1/health"},
           {"http://host:99999", false, false, ""},
           {"http://host:", false, false, ""},
           {"http://ho st", false, false, ""},
           {"http://host/a/../b", false, false, ""},
           {"javascript:alert(1)", false, false, ""}}) {
    SCOPED_TRACE(c.text);
    const auto url = parseBoardUrl(c.text);
    ASSERT_EQ(url.has_value(), c.good);
    if (!url) continue;
    EXPECT_EQ(url->tokenSafe(), c.tokenSafe);
    EXPECT_EQ(url->at("/v1/health"), c.health);
  }
}

}  // namespace
}  // namespace hop::engine
