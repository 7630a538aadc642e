#pragma once
// Entity kinds are exact names ("enemyNew", "player"); each class states its own with
// `static constexpr std::string_view kKind`. Names are interned to small numbers once.
#include <concepts>
#include <string>
#include <string_view>

namespace hop::engine {

using KindId = int;

KindId internKind(std::string_view name);
const std::string& kindName(KindId id);
int kindCount();

template <class T>
concept HasKind = requires {
  { T::kKind } -> std::convertible_to<std::string_view>;
};

template <HasKind T>
KindId kindOf() {
  static const KindId id = internKind(T::kKind);
  return id;
}

}  // namespace hop::engine
