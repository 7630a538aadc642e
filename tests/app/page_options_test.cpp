// The browser page's address options, read by the command line's parser.
#include <gtest/gtest.h>

#include "app/options.hpp"

namespace hop::app {
namespace {

// OptionSource tells the parser who gives the words. The page never names a mode, so mode must
// keep its default, desktop, while scene, seed and renderer are filled from the list.
TEST(PageOptions, TheAddressFillsTheSameOptionsAsTheCommandLine) {
  auto parsed =
      parseOptions({"--scene", "map:2", "--seed", "17", "--renderer", "soft"}, OptionSource::page);
  ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
  const Options& o = std::get<Options>(parsed);
  EXPECT_EQ(o.scene, "map:2");
  EXPECT_EQ(o.seed, 17u);
  EXPECT_TRUE(o.seedGiven);
  EXPECT_TRUE(o.softRenderer);
  EXPECT_EQ(o.mode, Mode::desktop);

  // canvas is accepted but leaves softRenderer false. With nothing else given, this parse also
  // shows the defaults: the startup scene and no given seed.
  auto canvas = parseOptions({"--renderer", "canvas"}, OptionSource::page);
  ASSERT_TRUE(std::holds_alternative<Options>(canvas));
  EXPECT_FALSE(std::get<Options>(canvas).softRenderer);
  EXPECT_EQ(std::get<Options>(canvas).scene, "startup");
  EXPECT_FALSE(std::get<Options>(canvas).seedGiven);
}

TEST(PageOptions, WordsThePageCannotGiveAreRefused) {
  struct Case {
    OptionSource source;
    std::vector<std::string> args;
  };
  // The first four rows are words the page may use, with a bad or missing value. The next three
  // are options the command line knows but the page may not give. The last turns the source round:
  // the same "--renderer soft" that the page accepts is refused there.
  const Case cases[] = {
      {OptionSource::page, {"--scene", "nowhere"}},
      {OptionSource::page, {"--seed", "abc"}},
      {OptionSource::page, {"--renderer", "gpu"}},
      {OptionSource::page, {"--renderer"}},
      {OptionSource::page, {"--headless"}},
      {OptionSource::page, {"--save-dir", "/tmp"}},
      {OptionSource::page, {"--frames", "10"}},
      // The renderer is the page's choice; the desktop always draws with its GPU renderer.
      {OptionSource::commandLine, {"--renderer", "soft"}},
  };
  for (const Case& c : cases) {
    auto parsed = parseOptions(c.args, c.source);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.args[0];
    EXPECT_FALSE(std::get<std::string>(parsed).empty());
  }
}

}  // namespace
}  // namespace hop::app
