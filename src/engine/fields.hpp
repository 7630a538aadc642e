#pragma once
// Named values an entity lists about itself, once, for the state dump, the debug overlay and
// tests.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hop::engine {

struct Field {
  std::string name;
  std::variant<double, std::string> value;
};

class Fields {
 public:
  void add(std::string_view name, double value) { items_.push_back({std::string(name), value}); }
  void add(std::string_view name, bool value) { add(name, value ? 1.0 : 0.0); }
  void add(std::string_view name, int value) { add(name, static_cast<double>(value)); }
  void addText(std::string_view name, std::string_view text) {
    items_.push_back({std::string(name), std::string(text)});
  }
  const std::vector<Field>& items() const { return items_; }
  // The number named `name`, or `fallback` when there is none.
  double number(std::string_view name, double fallback = 0) const;

 private:
  std::vector<Field> items_;
};

inline double Fields::number(std::string_view name, double fallback) const {
  for (const Field& f : items_) {
    if (f.name == name) {
      if (const double* d = std::get_if<double>(&f.value)) return *d;
    }
  }
  return fallback;
}

}  // namespace hop::engine
