#pragma once
// The browser build's C++ library (Debian's emscripten ships libc++ 13) lacks a few C++20
// pieces the shared code uses: floating-point to_chars/from_chars, bit_cast and jthread. The
// web build force-includes this header so the same sources compile unchanged. Newer
// libraries have them all and skip this file's definitions.
#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace hop::web_compat {

// Writes `text` if it fits.
inline std::to_chars_result put(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size()) {
    return {last, std::errc::value_too_large};
  }
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

// The shortest decimal digits that read back as `v` (positive, finite, non-zero), and the
// power of ten of the first one.
inline void shortestDigits(double v, std::string& digits, int& exponent) {
  char buf[40];
  for (int precision = 0; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  const char* e = std::strchr(buf, 'e');
  exponent = e ? std::atoi(e + 1) : 0;
  digits.clear();
  for (const char* p = buf; *p && p != e; ++p) {
    if (*p != '.') digits += *p;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// Plain notation of the digits (of `value`, positive), as printf's %f would write them.
inline std::string fixedForm(double value, const std::string& digits, int exponent) {
  const int n = static_cast<int>(digits.size());
  if (exponent < 0)
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  if (exponent >= n - 1) {
    // A whole number is written out exactly, every digit, as %.0f does.
    std::string whole(static_cast<std::size_t>(exponent + 2), '\0');
    std::snprintf(whole.data(), whole.size(), "%.0f", value);
    whole.pop_back();
    return whole;
  }
  return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + '.' +
         digits.substr(static_cast<std::size_t>(exponent + 1));
}

// Scientific notation of the digits, as printf's %e would write them.
inline std::string scientificForm(const std::string& digits, int exponent) {
  std::string out = digits.substr(0, 1);
  if (digits.size() > 1) out += '.' + digits.substr(1);
  char exp[8];
  std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + exp;
}

inline bool startsWithHexPrefix(const char* p, const char* last) {
  return last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
}

}  // namespace hop::web_compat

namespace std {

// The shortest form that reads back to the same value, plain or scientific, whichever is
// shorter (plain on a tie), as C++17 specifies.
inline to_chars_result to_chars(char* first, char* last, double value) {
  using namespace hop::web_compat;
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return put(first, last, sign + "nan");
  if (std::isinf(value)) return put(first, last, sign + "inf");
  if (value == 0) return put(first, last, sign + "0");
  std::string digits;
  int exponent = 0;
  shortestDigits(std::fabs(value), digits, exponent);
  const std::string fixed = fixedForm(std::fabs(value), digits, exponent);
  const std::string scientific = scientificForm(digits, exponent);
  return put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

// The general format: an optional '-', digits with an optional point and exponent, or
// inf/infinity/nan; no leading space, '+' or hex prefix.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  using hop::web_compat::startsWithHexPrefix;
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last) return {first, errc::invalid_argument};
  const unsigned char c = static_cast<unsigned char>(*p);
  if (!std::isdigit(c) && c != '.' && std::tolower(c) != 'i' && std::tolower(c) != 'n') {
    return {first, errc::invalid_argument};
  }
  // strtod would read "0x1p3" as hex; the general format stops after the 0.
  const std::string text = startsWithHexPrefix(p, last)
                               ? std::string(first, static_cast<std::size_t>(p - first + 1))
                               : std::string(first, static_cast<std::size_t>(last - first));
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) {
    return {stop, errc::result_out_of_range};
  }
  value = parsed;
  return {stop, errc{}};
}

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

// This build has no threads: starting one fails the way a system out of threads does, and
// callers fall back to doing the work themselves.
class jthread {
 public:
  jthread() noexcept = default;
  template <class F, class... Args>
  explicit jthread(F&&, Args&&...) {
    throw system_error(make_error_code(errc::resource_unavailable_try_again),
                       "no threads in the browser build");
  }
  jthread(jthread&&) noexcept = default;
  jthread& operator=(jthread&&) noexcept = default;
  bool joinable() const noexcept { return false; }
  void join() {}
};

}  // namespace std

#endif
