// PNG files: what is written reads back unchanged; bad files read as nothing.
#include "platform/headless/png.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/headless/soft_renderer.hpp"

namespace hop::platform {
namespace {

namespace fs = std::filesystem;

// Writes pictures into a scratch folder, reads them back and compares the bytes; the failing calls
// must return false or an empty image. SetUp makes the folder before a test body runs and TearDown
// deletes it with whatever the test left inside.
class PngFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the folder's name, so one test's TearDown cannot delete
    // files another is still using.
    dir_ = fs::temp_directory_path() /
           ("hoplite_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(PngFiles, RoundTripKeepsEveryChannelOfEveryPixel) {
  art::Image img(37, 11);  // odd sizes catch row-stride mistakes
  std::mt19937 rng(7);
  // The noise covers alpha too, so nearly clear pixels with strong colours must come back without
  // their colour being scaled by alpha.
  for (auto& byte : img.rgba) byte = static_cast<std::uint8_t>(rng());
  ASSERT_TRUE(writePng(dir_ / "noise.png", img));
  const art::Image back = readPng(dir_ / "noise.png");
  EXPECT_EQ(back.width, 37);
  EXPECT_EQ(back.height, 11);
  EXPECT_EQ(back.rgba, img.rgba);
}

TEST_F(PngFiles, ARenderedPictureSurvivesTheTrip) {
  SoftRenderer r(64, 36);
  r.begin(600, 337.5, Color{10, 20, 30});
  r.rect(100, 100, 300, 200, Color{200, 100, 0}, 0.5);
  r.end();
  ASSERT_TRUE(writePng(dir_ / "shot.png", r.image()));
  EXPECT_EQ(readPng(dir_ / "shot.png").rgba, r.image().rgba);
}

TEST_F(PngFiles, FailuresAreReportedNotThrown) {
  EXPECT_FALSE(writePng(dir_ / "empty.png", art::Image{}));
  EXPECT_FALSE(writePng(dir_ / "no" / "such" / "dir.png", art::Image(2, 2)));
  art::Image shortPixels(4, 4);
  // A 4 x 4 picture needs 64 bytes; with 10 left, the stated size no longer matches the data.
  shortPixels.rgba.resize(10);
  EXPECT_FALSE(writePng(dir_ / "short.png", shortPixels));

  EXPECT_TRUE(readPng(dir_ / "missing.png").empty());
  std::ofstream(dir_ / "junk.png") << "not a picture at all";
  EXPECT_TRUE(readPng(dir_ / "junk.png").empty());
  EXPECT_TRUE(readPng(dir_).empty());  // a folder
}

}  // namespace
}  // namespace hop::platform
