/*
 * Turns text into integers, floating-point numbers and Booleans, with a throwing and a
 * non-throwing entry point for each type over shared workers. Integers go through ParseInteger,
 * whose status separates bad syntax from a value out of range. Reals are rewritten by Normalize
 * into text that from_chars accepts, with ParseSpecial as the fallback for NaN and infinity. The
 * public functions then map the result to an exception, or to false and a cleared output.
 */
#include "engine/base/Parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/TextCase.h"

namespace engine {
namespace {

constexpr const char* kBadNumber = "Input string was not in a correct format.";
constexpr const char* kBadBool = "String was not recognized as a valid Boolean.";
constexpr const char* kInt32Range = "Value was either too large or too small for an Int32.";
constexpr const char* kInt64Range = "Value was either too large or too small for an Int64.";

enum class Status { Ok, Format, Overflow };

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// After the number: white space, then nothing but NUL characters.
bool OnlyTrailer(std::string_view s, size_t i) {
  while (i < s.size() && IsWhite(s[i])) ++i;
  while (i < s.size() && s[i] == '\0') ++i;
  return i == s.size();
}

// Strips white space and NULs in any mixture from both ends, which is looser than OnlyTrailer:
// that one wants the white space first and the NULs last.
std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (IsWhite(s[b]) || s[b] == '\0')) ++b;
  while (e > b && (IsWhite(s[e - 1]) || s[e - 1] == '\0')) --e;
  return s.substr(b, e - b);
}

// Integer syntax first, range second: a malformed text is a format error even
// when its digits overflow.
Status ParseInteger(std::string_view s, uint64_t maxMagnitude, int64_t& out) {
  // Set before any return, so a failed parse leaves 0; TryParseInt64 passes its caller's variable
  // straight in and depends on this.
  out = 0;
  size_t i = 0;
  while (i < s.size() && IsWhite(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i >= s.size() || !IsDigit(s[i])) return Status::Format;
  uint64_t magnitude = 0;
  bool overflow = false;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    const auto d = static_cast<uint64_t>(s[i] - '0');
    // Tests before multiplying, so the sum cannot wrap. With 1844674407370955161 read so far, a
    // next digit 5 gives exactly the uint64 maximum and passes, while 6 sets the flag. The loop
    // runs on after an overflow so that a later bad character is still found.
    if (magnitude > (std::numeric_limits<uint64_t>::max() - d) / 10)
      overflow = true;
    else
      magnitude = magnitude * 10 + d;
  }
  if (!OnlyTrailer(s, i)) return Status::Format;
  // Two's complement has one more negative value: for Int32 the limit is 2147483647, or 2147483648
  // after a minus sign.
  const uint64_t limit = negative ? maxMagnitude + 1 : maxMagnitude;
  if (overflow || magnitude > limit) return Status::Overflow;
  // Negated while unsigned, because the magnitude of the smallest Int64 has no positive signed
  // counterpart.
  out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return Status::Ok;
}

// "NaN", "Infinity", "∞", each with an optional sign, in any letter case.
bool ParseSpecial(std::string_view s, double& out) {
  s = Trim(s);
  bool negative = false;
  std::string_view body = s;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  // The sign is accepted but has no effect on NaN.
  if (EqualsIgnoreCase(body, "NaN")) {
    out = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  // The escaped bytes are the infinity sign in UTF-8, compared exactly since it has no letter
  // case.
  if (EqualsIgnoreCase(body, "Infinity") || body == "\xE2\x88\x9E") {
    out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
  }
  return false;
}

// The number syntax of the runtime's float parsing, rewritten as plain
// "digits.digits e exp" for from_chars. Returns false on a syntax error.
bool Normalize(std::string_view s, std::string& out, bool& negative, long& magnitudeExponent) {
  // For " -1,234.50e2" the sign goes to negative, the comma is dropped, out becomes "1234.50e2"
  // and magnitudeExponent is 4 - 1 + 2 = 5. Leading zeros of the integer part are skipped so that
  // its length gives the magnitude.
  size_t i = 0;
  const size_t n = s.size();
  while (i < n && IsWhite(s[i])) ++i;
  negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::string intDigits, fracDigits;
  bool anyDigit = false, decimal = false;
  for (; i < n; ++i) {
    const char c = s[i];
    if (IsDigit(c)) {
      anyDigit = true;
      if (decimal)
        fracDigits += c;
      else if (c != '0' || !intDigits.empty())
        intDigits += c;
    } else if (c == '.' && !decimal) {
      decimal = true;
    } else if (c == ',' && anyDigit && !decimal) {
      // thousands separator
    } else {
      break;
    }
  }
  if (!anyDigit) return false;
  long exponent = 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < n && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
    // Without a digit after the "e", i stays on the "e" and the trailer check below rejects the
    // text, as for "1e+".
    if (j < n && IsDigit(s[j])) {
      // Further exponent digits are read but ignored once the value reaches 100000000, which keeps
      // it within a 32-bit long.
      for (; j < n && IsDigit(s[j]); ++j)
        if (exponent < 100000000) exponent = exponent * 10 + (s[j] - '0');
      if (expNegative) exponent = -exponent;
      i = j;
    }
  }
  if (!OnlyTrailer(s, i)) return false;
  out = intDigits.empty() ? "0" : intDigits;
  if (!fracDigits.empty()) out += "." + fracDigits;
  if (exponent != 0) out += "e" + std::to_string(exponent);
  // Decimal exponent of the leading digit, which tells overflow from underflow.
  if (!intDigits.empty()) {
    magnitudeExponent = static_cast<long>(intDigits.size()) - 1 + exponent;
  } else {
    // For "0.005e2" k is 2, so the result is -2 - 1 + 2 = -1, matching 0.5. A fraction of zeros
    // gives 0.
    const size_t k = fracDigits.find_first_not_of('0');
    magnitudeExponent = k == std::string::npos ? 0 : -static_cast<long>(k) - 1 + exponent;
  }
  return true;
}

template <class T>
bool ParseReal(std::string_view s, T& out) {
  std::string digits;
  bool negative = false;
  long magnitudeExponent = 0;
  // The special words contain no digits, so Normalize refuses them and they are tried second.
  if (!Normalize(s, digits, negative, magnitudeExponent)) {
    double special = 0;
    if (!ParseSpecial(s, special)) {
      out = 0;
      return false;
    }
    out = static_cast<T>(special);
    return true;
  }
  T value = 0;
  // Reads directly into T, so a float is rounded once and not by way of a double.
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars reports overflow and underflow with the same code and leaves value unchanged. The
  // exponent decides: "1e400" has 400 and becomes infinity, "1e-400" has -400 and becomes zero.
  if (r.ec == std::errc::result_out_of_range)
    value = magnitudeExponent > 0 ? std::numeric_limits<T>::infinity() : T(0);
  // Applied last, so that an underflowed "-1e-400" still becomes negative zero.
  out = negative ? -value : value;
  return true;
}

}  // namespace

bool TryParseInt32(std::string_view text, int32_t& out) {
  int64_t v = 0;
  const bool ok = ParseInteger(text, std::numeric_limits<int32_t>::max(), v) == Status::Ok;
  out = ok ? static_cast<int32_t>(v) : 0;
  return ok;
}

bool TryParseInt64(std::string_view text, int64_t& out) {
  return ParseInteger(text, std::numeric_limits<int64_t>::max(), out) == Status::Ok;
}

int32_t ParseInt32(std::string_view text) {
  int64_t v = 0;
  // The limit passed in already bounds v to 32 bits, so the cast loses nothing.
  switch (ParseInteger(text, std::numeric_limits<int32_t>::max(), v)) {
    case Status::Ok: return static_cast<int32_t>(v);
    case Status::Overflow: throw OverflowException(kInt32Range);
    case Status::Format: break;
  }
  throw FormatException(kBadNumber);
}

int64_t ParseInt64(std::string_view text) {
  int64_t v = 0;
  switch (ParseInteger(text, std::numeric_limits<int64_t>::max(), v)) {
    case Status::Ok: return v;
    case Status::Overflow: throw OverflowException(kInt64Range);
    case Status::Format: break;
  }
  throw FormatException(kBadNumber);
}

bool TryParseFloat(std::string_view text, float& out) { return ParseReal(text, out); }
bool TryParseDouble(std::string_view text, double& out) { return ParseReal(text, out); }

float ParseFloat(std::string_view text) {
  float v = 0;
  if (!ParseReal(text, v)) throw FormatException(kBadNumber);
  return v;
}

double ParseDouble(std::string_view text) {
  double v = 0;
  if (!ParseReal(text, v)) throw FormatException(kBadNumber);
  return v;
}

bool TryParseBool(std::string_view text, bool& out) {
  const std::string_view t = Trim(text);
  // Cleared first, so both "False" and unrecognized text leave false; the return value tells them
  // apart.
  out = false;
  if (EqualsIgnoreCase(t, "True")) {
    out = true;
    return true;
  }
  return EqualsIgnoreCase(t, "False");
}

bool ParseBool(std::string_view text) {
  bool v = false;
  if (!TryParseBool(text, v)) throw FormatException(kBadBool);
  return v;
}

}  // namespace engine
