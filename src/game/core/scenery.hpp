#pragma once
// The parallax layers behind the ground: five hills at backHillsY, the background pieces
// (cliffs, trees, houses or city blocks) at backGroundY, and six clouds. The Spartan's steps
// shift them by fractions of his own; `clouds` and `clouds2` also drift left and wrap.
#include <array>
#include <string_view>

#include "game/core/kind_groups.hpp"
#include "game/core/placed_piece.hpp"

namespace hop::game {

// --- hills1 ... hills5 ---------------------------------------------------------------------
inline constexpr std::array<std::string_view, 5> kHillKinds{"hills1", "hills2", "hills3", "hills4",
                                                            "hills5"};

class Hill : public PlacedPiece {
 public:
  void onCreate() override;

 protected:
  Hill(int number, std::string_view placedSprite);

 private:
  int number_;
};

template <int N>
class HillN final : public Hill {
 public:
  static_assert(N >= 1 && N <= 5);
  static constexpr std::string_view kKind = kHillKinds[N - 1];
  static constexpr Groups kGroups{Group::scenery};
  explicit HillN(std::string_view placedSprite) : Hill(N, placedSprite) {}
};

// --- backgroundCliff1 ... backgroundCliff7, at backGroundY ------------------------------------
inline constexpr std::array<std::string_view, 8> kBackgroundKinds{
    "backgroundCliff1", "backgroundCliff2", "backgroundCliff3", "backgroundCliff4",
    "backgroundCliff5", "backgroundCliff6", "backgroundCliff7", "backgroundCliff8"};

class BackgroundPiece : public PlacedPiece {
 public:
  void onCreate() override;

 protected:
  BackgroundPiece(int number, std::string_view placedSprite);

 private:
  int number_;
};

template <int N>
class BackgroundN final : public BackgroundPiece {
 public:
  static_assert(N >= 1 && N <= 7);
  static constexpr std::string_view kKind = kBackgroundKinds[N - 1];
  static constexpr Groups kGroups{Group::scenery};
  explicit BackgroundN(std::string_view placedSprite) : BackgroundPiece(N, placedSprite) {}
};

// `backgroundCliff8`: stands where and as the scene places it.
class LooseBackgroundPiece final : public PlacedPiece {
 public:
  static constexpr std::string_view kKind = kBackgroundKinds[7];
  static constexpr Groups kGroups{Group::scenery};
  LooseBackgroundPiece(double placedHeight, std::string_view placedSprite);
  void onCreate() override;

 private:
  double placedHeight_;
};

// --- clouds ----------------------------------------------------------------------------------
inline constexpr std::array<std::string_view, 6> kCloudKinds{"clouds",  "clouds2", "clouds3",
                                                             "clouds4", "clouds5", "clouds6"};
// A drifting cloud past the left mark comes back at the right one.
inline constexpr double kCloudWrapLeft = -1500;
inline constexpr double kCloudWrapRight = 1500;

// `clouds` and `clouds2`: at cloudY, drifting left at cloudSpeed and checked for the wrap
// every 60 frames (the first check after `firstWrap` frames).
class DriftingCloud : public PlacedPiece {
 public:
  enum class Timer { cloudWrap };
  void onCreate() override;
  void onTimer(int timer) override;
  void describe(engine::Fields& f) const override;

 protected:
  DriftingCloud(int firstWrap, std::string_view placedSprite);

 private:
  int firstWrap_;
};

template <int N>
class DriftingCloudN final : public DriftingCloud {
 public:
  static_assert(N == 1 || N == 2);
  static constexpr std::string_view kKind = kCloudKinds[N - 1];
  static constexpr Groups kGroups{Group::scenery};
  explicit DriftingCloudN(std::string_view placedSprite)
      : DriftingCloud(N == 1 ? 60 : 1, placedSprite) {}
};

// `clouds3` ... `clouds6`: no motion of their own, at the height the scene places them.
class StillCloud : public PlacedPiece {
 public:
  void onCreate() override;

 protected:
  StillCloud(double placedHeight, std::string_view placedSprite);

 private:
  double placedHeight_;
};

template <int N>
class StillCloudN final : public StillCloud {
 public:
  static_assert(N >= 3 && N <= 6);
  static constexpr std::string_view kKind = kCloudKinds[N - 1];
  static constexpr Groups kGroups{Group::scenery};
  StillCloudN(double placedHeight, std::string_view placedSprite)
      : StillCloud(placedHeight, placedSprite) {}
};

using Hills1 = HillN<1>;
using Hills2 = HillN<2>;
using Hills3 = HillN<3>;
using Hills4 = HillN<4>;
using Hills5 = HillN<5>;
using BackgroundCliff1 = BackgroundN<1>;
using BackgroundCliff2 = BackgroundN<2>;
using BackgroundCliff3 = BackgroundN<3>;
using BackgroundCliff4 = BackgroundN<4>;
using BackgroundCliff5 = BackgroundN<5>;
using BackgroundCliff6 = BackgroundN<6>;
using BackgroundCliff7 = BackgroundN<7>;
using BackgroundCliff8 = LooseBackgroundPiece;
using Clouds = DriftingCloudN<1>;
using Clouds2 = DriftingCloudN<2>;
using Clouds3 = StillCloudN<3>;
using Clouds4 = StillCloudN<4>;
using Clouds5 = StillCloudN<5>;
using Clouds6 = StillCloudN<6>;

}  // namespace hop::game
