#pragma once
// A small JSON writer for the state dump: objects and arrays written in order.
#include <string>
#include <string_view>

namespace hop::app {

class JsonWriter {
 public:
  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  void key(std::string_view k);
  void value(double v);  // non-finite numbers become null
  void value(std::string_view s);
  void value(bool b);
  void null();
  std::string take() { return std::move(out_); }
  const std::string& str() const { return out_; }

 private:
  void separate();
  std::string out_;
  bool needComma_ = false;
};

// Escapes a string for JSON, quotes included.
std::string jsonString(std::string_view s);

}  // namespace hop::app
