#pragma once
// Readable, stable names for the cases of parametrised suites, so a failing case can be named
// and run again with `ctest -R` by its words.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace hop::test {

// A valid gtest name from a case's label: letters, digits and underscores are kept, anything
// else becomes '_'; an empty label is "unnamed".
inline std::string testName(std::string_view label) {
  if (label.empty()) return "unnamed";
  std::string name(label);
  for (char& c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!plain) c = '_';
  }
  return name;
}

// The name generator of a suite whose cases carry their label in `field`:
//   INSTANTIATE_TEST_SUITE_P(Group, Suite, testing::Values(...), nameFrom(&Case::name));
template <class Case, class Label>
auto nameFrom(Label Case::*field) {
  return
      [field](const ::testing::TestParamInfo<Case>& info) { return testName(info.param.*field); };
}

// The name generator of a suite over whole numbers: "map0", "map1", ...
inline auto numbered(std::string prefix) {
  return [prefix](const ::testing::TestParamInfo<int>& info) {
    return testName(prefix + std::to_string(info.param));
  };
}

}  // namespace hop::test
