/*
 * Builds JSON text by appending to one string, with a single flag, needComma_, deciding where
 * commas go. Every value and key passes through separate(). The writer does not check nesting, so
 * the caller must pair begin with end and give each key one value.
 */
#include "app/json.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace hop::app {

std::string jsonString(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // The cast keeps UTF-8 bytes, negative where char is signed, out of this branch; they are
        // copied unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

void JsonWriter::separate() {
  if (needComma_) out_ += ',';
  needComma_ = true;
}

void JsonWriter::beginObject() {
  separate();
  out_ += '{';
  needComma_ = false;
}

void JsonWriter::endObject() {
  out_ += '}';
  // Even an empty object is a finished value, so whatever follows needs a comma.
  needComma_ = true;
}

void JsonWriter::beginArray() {
  separate();
  out_ += '[';
  needComma_ = false;
}

void JsonWriter::endArray() {
  out_ += ']';
  needComma_ = true;
}

void JsonWriter::key(std::string_view k) {
  separate();
  out_ += jsonString(k);
  out_ += ':';
  // The value after the colon takes no comma: key a, value 1, key b gives "a":1,"b":.
  needComma_ = false;
}

void JsonWriter::value(double v) {
  separate();
  // JSON has no way to write infinity or NaN.
  if (!std::isfinite(v)) {
    out_ += "null";
    return;
  }
  char buf[32];
  const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, ec == std::errc() ? p : buf);
}

void JsonWriter::value(std::string_view s) {
  separate();
  out_ += jsonString(s);
}

void JsonWriter::value(bool b) {
  separate();
  out_ += b ? "true" : "false";
}

void JsonWriter::null() {
  separate();
  out_ += "null";
}

}  // namespace hop::app
