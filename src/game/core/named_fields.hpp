#pragma once
// A kind holds its named fields in one plain struct: default member initialisers give their
// start values and one `visit(f)` names each field once, in the dump's order, as
// f("name", value). describe() lists them through listFields.
#include <string_view>
#include <type_traits>

#include "engine/entity.hpp"
#include "engine/fields.hpp"

namespace hop::game {

// Adds one named value; a field that names another entity dumps its id as a number.
template <class V>
void addField(engine::Fields& out, std::string_view name, const V& value) {
  if constexpr (std::is_same_v<V, engine::EntityId>) {
    out.add(name, static_cast<double>(value));
  } else {
    out.add(name, value);
  }
}

template <class T>
void listFields(engine::Fields& out, const T& fields) {
  fields.visit([&out](std::string_view name, const auto& value) { addField(out, name, value); });
}

}  // namespace hop::game
