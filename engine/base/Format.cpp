/*
 * Turns numbers, and composite texts with numbered items, into strings. A number is first reduced
 * to decimal digits with a scale and a sign, rounded at the place the format asks for, and then
 * laid out by a standard specifier or a custom pattern. ParseSpecifier decides between those two,
 * and FormatFloating and FormatInteger prepare the digits for each. Composite formatting parses
 * the braces itself and passes each item to the same Format functions, or to the Variant's own
 * ToString. Invalid formats throw FormatException, so a caller gets a complete string or none.
 */
#include "engine/base/Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/TextCase.h"
#include "engine/base/Utf16.h"
#include "engine/base/Variant.h"

namespace engine {
namespace {

constexpr const char* kBadSpecifier = "Format specifier was invalid.";
constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";

constexpr int kDoubleGeneralDigits = 15;  // the general format's minimum digit budget, double
constexpr int kFloatGeneralDigits = 7;    // the same for float
// Digits after the first that make the scientific form of any double exact
// (the longest exact expansion has 767 significant digits).
constexpr int kExactPrecision = 767;
constexpr int kGroupSize = 3;

const char kPerMille[] = "\xE2\x80\xB0";  // U+2030 in UTF-8
const char kCurrency[] = "\xC2\xA4";      // U+00A4, the invariant currency sign

// A number as decimal digits: value = 0.d1d2d3... x 10^scale.
struct Digits {
  // For example 1234.5 is "12345" with scale 4, and 0.05 is "5" with scale -1. Code below tests
  // for zero by asking whether this string is empty, so rounding must leave no zeros behind.
  std::string d;          // significant digits without leading zeros; empty for zero
  int scale = 0;
  bool negative = false;
  bool floating = false;  // floating-point results keep the sign of a zero ("-0.00")
};

// Keeps `pos` digits, rounding up when the first dropped digit is 5 or more.
// The digits must be exact (integers) or already correctly rounded at `pos`,
// so this gives correct rounding with midpoints away from zero.
void RoundDigits(Digits& n, int pos) {
  const int len = static_cast<int>(n.d.size());
  // A negative `pos` lies more than one place left of the first digit; clamping makes i differ
  // from pos, so nothing rounds up and the result is zero.
  int i = std::clamp(pos, 0, len);
  if (i == pos && i < len && n.d[i] >= '5') {
    while (i > 0 && n.d[i - 1] == '9') --i;
    // Nines before the cut have been dropped and the digit before them takes the carry: "1996" at
    // 3 digits becomes "2", and scale 4 still makes it 2000.
    if (i > 0) {
      ++n.d[i - 1];
    } else {
      // Only nines were kept, or nothing at all, so the carry makes a new leading digit: 9.99 at
      // two digits is "999" with scale 1 and becomes "1" with scale 2, which is 10. Likewise 0.7
      // at no digits becomes 1.
      ++n.scale;
      n.d[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && n.d[i - 1] == '0') --i;
  }
  n.d.resize(i);
  if (i == 0) {
    // An integer zero has no sign, while a floating-point one keeps it for the layout code.
    if (!n.floating) n.negative = false;
    n.scale = 0;
  }
}

// Reads "d.ddde+XX" as written by to_chars in scientific form.
void ReadScientific(const char* b, const char* e, Digits& n) {
  n.d.clear();
  const char* p = b;
  for (; p < e && *p != 'e'; ++p)
    if (*p != '.') n.d += *p;
  int exp = 0;
  if (p < e) {
    ++p;
    bool neg = p < e && *p == '-';
    // The sign is skipped by hand because from_chars does not accept a leading '+'.
    if (p < e && (*p == '-' || *p == '+')) ++p;
    std::from_chars(p, e, exp);
    if (neg) exp = -exp;
  }
  // The text has one digit before its point and Digits has none, hence the extra one: "1.5e+02"
  // becomes "15" with scale 3.
  n.scale = exp + 1;
  while (!n.d.empty() && n.d.back() == '0') n.d.pop_back();
  if (n.d.empty()) n.scale = 0;
}

// The shortest digits that read back as `value`.
template <class T>
Digits ShortestDigits(T value) {
  Digits n;
  n.negative = std::signbit(value);
  n.floating = true;
  if (value == 0) return n;
  char buf[64];
  // Called with T itself, so a float gets the shortest digits for a float: 0.1f gives "1", where
  // the same value widened to double would need many more.
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  ReadScientific(buf, r.ptr, n);
  return n;
}

// Digits after the first that make the scientific form of `a` (finite,
// positive) exact: a = m * 2^e with m odd has as many significant digits as
// m * 5^-e when e < 0, or as the integer m * 2^e otherwise.
int ExactPrecision(double a) {
  int e2 = 0;
  const double f = std::frexp(a, &e2);
  // The fraction is below 1 and has at most 53 bits, so this is an exact integer. It is not zero
  // because `a` is positive, which is what lets the loop below end.
  auto m = static_cast<uint64_t>(std::ldexp(f, 53));
  int e = e2 - 53;
  while ((m & 1) == 0) {
    m >>= 1;
    ++e;
  }
  const double log10m = std::log10(static_cast<double>(m));
  // The factors are log10 of 5 and of 2. For 0.125, m is 1 and e is -3, giving about 2.1; rounding
  // up and adding 2 gives 5, which covers the three digits of 125.
  const double digits = e < 0 ? log10m - e * 0.69897000433601886 : log10m + e * 0.30102999566398120;
  return std::clamp(static_cast<int>(std::ceil(digits)) + 2, 1, kExactPrecision);
}

// Digits of `value` correctly rounded to `count` significant digits or, when
// `significant` is false, to `count` digits after the decimal point. Exact
// midpoints round away from zero. A few more digits than needed are asked of
// to_chars (which rounds them correctly); only when those read exactly as a
// midpoint ("5000...") is the exact expansion needed to decide.
Digits RoundedDigits(double value, bool significant, int count) {
  Digits n;
  n.negative = std::signbit(value);
  n.floating = true;
  if (value == 0) return n;
  const double a = std::fabs(value);
  int e2 = 0;
  std::frexp(a, &e2);
  const int e10 = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120));  // within one of the exponent
  // With decimals requested, the number of significant digits depends on the magnitude, known here
  // only by estimate. The 24 digits added below absorb the error and leave digits past the
  // rounding place to judge by.
  const long want = significant ? count : static_cast<long>(e10) + 1 + count;
  int precision = static_cast<int>(std::clamp<long>(want + 24, 1, kExactPrecision));
  bool exact = precision == kExactPrecision;
  char buf[kExactPrecision + 32];
  for (;;) {
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, precision);
    ReadScientific(buf, r.ptr, n);
    // The place is worked out again from the true scale. It may be negative when the value is far
    // below the last decimal; RoundDigits then gives zero and no check is needed.
    const long pos = significant ? count : static_cast<long>(n.scale) + count;
    if (!exact && pos >= 0) {
      const long len = static_cast<long>(precision) + 1;  // digits produced, trailing zeros included
      // The digits must reach beyond the rounding place, or to_chars has already rounded there by
      // its own rule. Asking again with the exact `pos` settles it.
      if (pos >= len - 1) {
        precision = static_cast<int>(std::min<long>(kExactPrecision, pos + 24));
        exact = precision == kExactPrecision;
        continue;
      }
      // Trailing zeros are already gone, so a final '5' right at the place means that it read as
      // "5000...". That can be a true midpoint or a value just beside it that to_chars rounded
      // onto it. 0.125 at two decimals is a true one and becomes 0.13; 2.675 is stored slightly
      // below its midpoint, shows a '4' there and becomes 2.67.
      const bool looksMidpoint = pos < static_cast<long>(n.d.size()) && n.d[pos] == '5' &&
                                 static_cast<long>(n.d.size()) == pos + 1;
      if (looksMidpoint) {
        precision = std::max(precision, ExactPrecision(a));
        // Set so that the next pass skips these checks and the loop ends.
        exact = true;
        continue;
      }
    }
    RoundDigits(n, static_cast<int>(std::clamp<long>(pos, INT_MIN / 2, INT_MAX / 2)));
    return n;
  }
}

// A zero comes back with no digits, scale 0 and no sign. Trailing zeros of other values stay until
// RoundDigits removes them.
Digits IntegerDigits(uint64_t magnitude, bool negative) {
  Digits n;
  n.negative = negative;
  if (magnitude == 0) {
    n.negative = false;
    return n;
  }
  n.d = std::to_string(magnitude);
  n.scale = static_cast<int>(n.d.size());
  return n;
}

// A standard specifier is one ASCII letter followed by nothing but digits;
// returns the letter ('G' for an empty format, '\0' for a custom pattern) and
// the precision (-1 when none is given).
char ParseSpecifier(std::string_view f, int& precision) {
  precision = -1;
  if (f.empty()) return 'G';
  const char c = f[0];
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
    size_t i = 1;
    int n = 0;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
      // Checked before each further digit, so n stays at or below 999999999 and cannot overflow.
      // It also throws for a longer pattern that merely begins with a letter and too many digits.
      if (n >= 100000000) throw FormatException(kBadSpecifier);
      n = n * 10 + (f[i] - '0');
      ++i;
    }
    // Text after the digits makes the whole format a custom pattern, so "F2" is a specifier and
    // "F2 m" is not.
    if (i == f.size()) {
      if (i > 1) precision = n;
      return c;
    }
  }
  return '\0';
}

// Zeros pad the number but not the sign: 7 with three digits and a positive sign gives "E+007".
void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
  out += expChar;
  if (value < 0) {
    out += '-';
    value = -value;
  } else if (positiveSign) {
    out += '+';
  }
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < minDigits) out.append(minDigits - s.size(), '0');
  out += s;
}

// Integer part, then exactly `decimals` digits after the point.
void AppendFixed(std::string& out, const Digits& n, int decimals, bool grouped) {
  size_t di = 0;
  // Once the digits run out it supplies zeros, which restores those that rounding stripped and
  // fills the remaining decimals.
  auto next = [&] { return di < n.d.size() ? n.d[di++] : '0'; };
  int digPos = n.scale;
  if (digPos > 0) {
    for (int k = digPos; k > 0; --k) {
      out += next();
      // k counts the integer digits still due, this one included, so 1234567 gets commas after k =
      // 7 and k = 4.
      if (grouped && k > 1 && (k - 1) % kGroupSize == 0) out += ',';
    }
  } else {
    out += '0';
  }
  if (decimals > 0) {
    out += '.';
    // A negative scale means zeros between the point and the first digit: 0.05 has scale -1, so
    // one zero comes before the '5'. They use up the requested decimals.
    if (digPos < 0) {
      const int zeros = std::min(-digPos, decimals);
      out.append(zeros, '0');
      decimals -= zeros;
    }
    for (; decimals > 0; --decimals) out += next();
  }
}

// The general form: plain digits, or the exponent form when the number's
// exponent falls outside [-5, maxDigits - 1].
void AppendGeneral(std::string& out, const Digits& n, int maxDigits, char expChar) {
  int digPos = n.scale;
  bool scientific = false;
  // The scale is one more than the exponent: 0.0001 has scale -3 and stays plain, while 0.00001
  // has scale -4 and becomes 1E-05. In exponent form one digit goes before the point.
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  size_t di = 0;
  if (digPos > 0) {
    for (; digPos > 0; --digPos) out += di < n.d.size() ? n.d[di++] : '0';
  } else {
    out += '0';
  }
  if (di < n.d.size() || digPos < 0) {
    out += '.';
    for (; digPos < 0; ++digPos) out += '0';
    while (di < n.d.size()) out += n.d[di++];
  }
  if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
}

// `digits` includes the one before the point, so 1 writes no point. 1234.5 under "E2" arrives as
// "123" with scale 4 and gives 1.23E+003.
void AppendScientific(std::string& out, const Digits& n, int digits, char expChar) {
  size_t di = 0;
  out += n.d.empty() ? '0' : n.d[di++];
  if (digits != 1) {
    out += '.';
    for (int k = 1; k < digits; ++k) out += di < n.d.size() ? n.d[di++] : '0';
  }
  AppendExponent(out, n.d.empty() ? 0 : n.scale - 1, expChar, 3, true);
}

// The standard formats shared by integers and floating-point numbers. For
// floating point the digits come already rounded at the position used here.
std::string StandardFormat(Digits& n, char fmt, int precision, int generalDigits) {
  std::string out;
  switch (ToUpperAscii(fmt)) {
    case 'C': {
      if (precision < 0) precision = 2;
      // The scale is the number of integer digits, so adding the decimals gives the place in the
      // digit string. The sign is read after rounding, because an integer that becomes zero loses
      // it.
      RoundDigits(n, n.scale + precision);
      if (n.negative) out += '(';
      out += kCurrency;
      AppendFixed(out, n, precision, true);
      if (n.negative) out += ')';
      return out;
    }
    case 'F':
    case 'N': {
      if (precision < 0) precision = 2;
      RoundDigits(n, n.scale + precision);
      if (n.negative) out += '-';
      AppendFixed(out, n, precision, ToUpperAscii(fmt) == 'N');
      return out;
    }
    case 'E': {
      if (precision < 0) precision = 6;
      // Counts the digit before the point as well, as RoundDigits and AppendScientific expect.
      ++precision;
      RoundDigits(n, precision);
      if (n.negative) out += '-';
      AppendScientific(out, n, precision, fmt == 'e' ? 'e' : 'E');
      return out;
    }
    case 'G':
    case 'R': {
      RoundDigits(n, generalDigits);
      if (n.negative) out += '-';
      AppendGeneral(out, n, generalDigits, fmt == 'g' || fmt == 'r' ? 'e' : 'E');
      return out;
    }
    case 'P': {
      if (precision < 0) precision = 2;
      // Moving the scale by two multiplies by 100 without touching the digits: 0.256 becomes 25.60
      // %.
      n.scale += 2;
      RoundDigits(n, n.scale + precision);
      if (n.negative) out += '-';
      AppendFixed(out, n, precision, true);
      out += " %";
      return out;
    }
    default:
      throw FormatException(kBadSpecifier);
  }
}

// Start of section `section` (0 positive, 1 negative, 2 zero) of a custom
// pattern; 0 when the pattern has no such section or it is empty.
size_t FindSection(std::string_view f, int section) {
  // Quoted and escaped characters are skipped below so that a ';' among them does not end a
  // section. In "0;(0);-" section 1 starts at 2 and section 2 at 6. The fallback 0 is also the
  // start of the first section, so a missing section uses that one.
  if (section == 0) return 0;
  size_t i = 0;
  while (i < f.size()) {
    const char ch = f[i++];
    if (ch == '\'' || ch == '"') {
      while (i < f.size() && f[i++] != ch) {
      }
    } else if (ch == '\\') {
      if (i < f.size()) ++i;
    } else if (ch == ';') {
      if (--section != 0) continue;
      if (i < f.size() && f[i] != ';') return i;
      return 0;
    }
  }
  return 0;
}

bool IsPerMille(std::string_view f, size_t i) { return f.substr(i, 3) == kPerMille; }

// Custom patterns: '0' digit or zero, '#' digit, '.' decimal point, ','
// groups (or divides by 1000 before the point), '%' and '‰' scale, "E+0"
// exponents, quoted and escaped literals, up to three sections.
std::string CustomFormat(Digits n, std::string_view f) {
  // Works in two passes over the chosen section: the first counts places and finds scaling,
  // grouping and exponents, and the second writes. Both must recognise quotes, escapes and
  // exponents alike, or digits would land in the wrong places.
  size_t section = FindSection(f, n.d.empty() ? 2 : n.negative ? 1 : 0);
  int digitCount, decimalPos, firstDigit, lastDigit;
  bool scientific, thousandSeps;
  for (;;) {
    digitCount = 0;
    decimalPos = -1;
    firstDigit = INT_MAX;
    lastDigit = 0;
    scientific = false;
    thousandSeps = false;
    int scaleAdjust = 0;
    int thousandPos = -1;
    int thousandCount = 0;
    size_t i = section;
    while (i < f.size() && f[i] != ';') {
      const char ch = f[i++];
      switch (ch) {
        case '#':
          ++digitCount;
          break;
        case '0':
          if (firstDigit == INT_MAX) firstDigit = digitCount;
          ++digitCount;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case ',':
          // Commas before the first digit place or after the point have no effect. Adjacent commas
          // are counted together; a comma with digit places since the last one means grouping.
          if (digitCount > 0 && decimalPos < 0) {
            if (thousandPos >= 0) {
              if (thousandPos == digitCount) {
                ++thousandCount;
                break;
              }
              thousandSeps = true;
            }
            thousandPos = digitCount;
            thousandCount = 1;
          }
          break;
        case '%':
          scaleAdjust += 2;
          break;
        case '\'':
        case '"':
          while (i < f.size() && f[i++] != ch) {
          }
          break;
        case '\\':
          if (i < f.size()) ++i;
          break;
        case 'E':
        case 'e':
          // An 'E' is an exponent only with a zero after it, directly or behind a sign; otherwise
          // it is literal text.
          if ((i < f.size() && f[i] == '0') ||
              (i + 1 < f.size() && (f[i] == '+' || f[i] == '-') && f[i + 1] == '0')) {
            while (++i < f.size() && f[i] == '0') {
            }
            scientific = true;
          }
          break;
        default:
          if (IsPerMille(f, i - 1)) {
            scaleAdjust += 3;
            // The sign takes three bytes, and the first has already been consumed.
            i += 2;
          }
          break;
      }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      // Commas right before the point divide: "0,," lowers the scale by 6 and shows 1234567 as 1.
      // In "#,##0" digit places follow the comma, so it groups.
      if (thousandPos == decimalPos)
        scaleAdjust -= thousandCount * 3;  // "0," divides by 1000
      else
        thousandSeps = true;
    }
    if (!n.d.empty()) {
      n.scale += scaleAdjust;
      // An exponent pattern keeps as many significant digits as it has places; a plain one keeps
      // as many decimals as it has places after the point.
      RoundDigits(n, scientific ? digitCount : n.scale + digitCount - decimalPos);
      // A value that rounds to nothing takes the zero section: 0.01 under "0.0;-0.0;nil" gives
      // nil. That section has its own places and must be measured again; with the digits now
      // empty, the loop cannot come back here a second time.
      if (n.d.empty()) {
        const size_t zeroSection = FindSection(f, 2);
        if (zeroSection != section) {
          section = zeroSection;
          continue;
        }
      }
    } else {
      if (!n.floating) n.negative = false;
      n.scale = 0;
    }
    break;
  }

  // For "##00.0#" this gives 2 and the next line -1: two integer places and one decimal are shown
  // even without digits for them.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;  // integer places always shown
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;     // minus the decimals always shown
  int digPos, adjust;
  if (scientific) {
    digPos = decimalPos;
    adjust = 0;
  } else {
    // digPos counts down through the places: 1 is the units, 0 the first decimal. A positive
    // adjust is the number of integer digits the pattern has no place for, as 2 for 1234 under
    // "00"; a negative one is the number of leading places without a digit, as -2 for 5 under
    // "000".
    digPos = std::max(n.scale, decimalPos);
    adjust = n.scale - decimalPos;
  }

  std::string out;
  // The negative section supplies its own sign, so a minus is added only when the first section is
  // in use.
  const bool signed0 = n.negative && section == 0;
  if (signed0 && n.scale != 0) out += '-';
  size_t di = 0;
  bool decimalWritten = false;
  auto group = [&] {
    if (thousandSeps && digPos > 1 && (digPos - 1) % kGroupSize == 0) out += ',';
  };
  size_t i = section;
  while (i < f.size() && f[i] != ';') {
    const char ch = f[i++];
    // A '.' triggers this too, so that a pattern without integer places still shows them: 12.5
    // under ".00" gives 12.50.
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // Integer digits beyond the pattern's places come out at its first place.
      for (; adjust > 0; --adjust, --digPos) {
        out += di < n.d.size() ? n.d[di++] : '0';
        group();
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char c = 0;
        if (adjust < 0) {
          ++adjust;
          c = digPos <= firstDigit ? '0' : 0;
        } else {
          // After the last digit, zeros go on only as far as the pattern's last '0': 1.5 under
          // "0.00#" gives 1.50.
          c = di < n.d.size() ? n.d[di++] : digPos > lastDigit ? '0' : 0;
        }
        if (c) {
          out += c;
          group();
        }
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // The point is left out when no decimal would follow it: 3 under "0.##" gives 3.
        if (lastDigit < 0 || (decimalPos < digitCount && di < n.d.size())) {
          out += '.';
          decimalWritten = true;
        }
        break;
      case '%':
        out += '%';
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (i < f.size() && f[i] != ch) out += f[i++];
        if (i < f.size()) ++i;
        break;
      case '\\':
        if (i < f.size()) out += f[i++];
        break;
      case 'E':
      case 'e': {
        // Also reached after the exponent has been written, so a second one in the pattern is
        // copied as text.
        if (!scientific) {
          out += ch;
          if (i < f.size() && (f[i] == '+' || f[i] == '-')) out += f[i++];
          while (i < f.size() && f[i] == '0') out += f[i++];
          break;
        }
        // Stays false for "E0" and "E-0", where the exponent shows a sign only when it is
        // negative.
        bool positiveSign = false;
        int minDigits = 0;
        if (i < f.size() && f[i] == '0') {
          ++minDigits;
        } else if (i + 1 < f.size() && f[i] == '+' && f[i + 1] == '0') {
          positiveSign = true;
        } else if (i + 1 < f.size() && f[i] == '-' && f[i + 1] == '0') {
        } else {
          out += ch;
          break;
        }
        while (++i < f.size() && f[i] == '0') ++minDigits;
        // The pattern's integer places take that many digits, so the exponent is what remains:
        // 1234.5 under "0.00E+00" has scale 4 and one such place, giving 1.23E+03.
        AppendExponent(out, n.d.empty() ? 0 : n.scale - decimalPos, ch, std::min(minDigits, 10), positiveSign);
        scientific = false;
        break;
      }
      default:
        if (IsPerMille(f, i - 1)) {
          out += kPerMille;
          i += 2;
        } else {
          out += ch;
        }
        break;
    }
  }
  // Scale 0 includes values that rounded to zero, so the minus waits until something has been
  // written: -0.3 under "#" gives an empty text, not a lone minus.
  if (signed0 && n.scale == 0 && !out.empty()) out.insert(out.begin(), '-');
  return out;
}

// double and float share everything but the shortest digits and the digit
// budgets of the general format and of custom patterns.
template <class T>
std::string FormatFloating(T value, std::string_view format) {
  constexpr bool isFloat = std::is_same_v<T, float>;
  constexpr int generalDigits = isFloat ? kFloatGeneralDigits : kDoubleGeneralDigits;
  // These results come before the format is parsed, so even an invalid format gives them.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  int precision = -1;
  const char fmt = ParseSpecifier(format, precision);
  const double v = static_cast<double>(value);
  Digits n;
  switch (ToUpperAscii(fmt)) {
    case '\0':
      // The pattern sees at most 15 significant digits, or 7 for a float; places beyond those show
      // zeros.
      return CustomFormat(RoundedDigits(v, true, generalDigits), format);
    case 'R':
      precision = -1;
      [[fallthrough]];
    case 'G':
      if (precision <= 0) {
        n = ShortestDigits(value);
        // The shortest form can need up to 17 digits for a double, so the budget grows to fit and
        // nothing is cut: 0.1 + 0.2 gives 0.30000000000000004.
        return StandardFormat(n, fmt, precision, std::max(static_cast<int>(n.d.size()), generalDigits));
      }
      n = RoundedDigits(v, true, precision);
      return StandardFormat(n, fmt, precision, precision);
    case 'E':
      // The default precision is repeated here because the digits are rounded before
      // StandardFormat applies its own; the two must agree, here and in the cases below.
      n = RoundedDigits(v, true, (precision < 0 ? 6 : precision) + 1);
      return StandardFormat(n, fmt, precision, 0);
    case 'F':
    case 'N':
    case 'C':
      n = RoundedDigits(v, false, precision < 0 ? 2 : precision);
      return StandardFormat(n, fmt, precision, 0);
    case 'P':
      // Two more decimals are kept because the percent form moves the point two places.
      n = RoundedDigits(v, false, (precision < 0 ? 2 : precision) + 2);
      return StandardFormat(n, fmt, precision, 0);
    default:
      throw FormatException(kBadSpecifier);
  }
}

std::string FormatInteger(int64_t value, int bits, std::string_view format) {
  int precision = -1;
  const char fmt = ParseSpecifier(format, precision);
  const bool negative = value < 0;
  // Negated as unsigned, which is defined even for the smallest int64_t, whose magnitude does not
  // fit the signed type.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  switch (ToUpperAscii(fmt)) {
    case 'G':
      if (precision <= 0) return std::to_string(value);
      break;
    case 'D': {
      std::string digits = std::to_string(magnitude);
      // The precision counts digits without the sign, so -5 under "D3" gives -005.
      if (precision > static_cast<int>(digits.size())) digits.insert(0, precision - digits.size(), '0');
      return negative ? "-" + digits : digits;
    }
    case 'X': {
      uint64_t bitsValue = static_cast<uint64_t>(value);
      // The value was sign-extended to 64 bits; the mask makes an int32_t of -1 print as eight F
      // digits, not sixteen.
      if (bits == 32) bitsValue &= 0xFFFFFFFFull;
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, bitsValue, 16);
      std::string digits(buf, r.ptr);
      if (fmt == 'X')
        for (char& c : digits) c = ToUpperAscii(c);
      if (precision > static_cast<int>(digits.size())) digits.insert(0, precision - digits.size(), '0');
      return digits;
    }
    case '\0':
      return CustomFormat(IntegerDigits(magnitude, negative), format);
    case 'R':
      throw FormatException(kBadSpecifier);
    default:
      break;
  }
  Digits n = IntegerDigits(magnitude, negative);
  // 'G' arrives here only with a positive precision, which serves as its digit budget: 1234 under
  // "G2" gives 1.2E+03.
  return StandardFormat(n, fmt, precision, precision);
}

std::string FormatComponents(const char* prefix, std::initializer_list<float> parts, std::string_view f) {
  std::string out = prefix;
  out += '(';
  bool first = true;
  for (float p : parts) {
    if (!first) out += ", ";
    first = false;
    out += Format(p, f);
  }
  out += ')';
  return out;
}

// Numbers go through Format even with an empty format, which means the shortest digits, unlike
// ToString below: a float of 1/3 gives 0.33333334 here and 0.3333333 there. Kinds that take no
// format ignore it and use the Variant's own text.
std::string FormatArgument(const Variant& v, std::string_view f) {
  switch (v.kind()) {
    case Variant::Kind::Int: return Format(v.as<int32_t>(), f);
    case Variant::Kind::Long: return Format(v.as<int64_t>(), f);
    case Variant::Kind::Float: return Format(v.as<float>(), f);
    case Variant::Kind::Double: return Format(v.as<double>(), f);
    default: break;
  }
  if (!f.empty()) {
    // The math value types take a format for each component.
    switch (v.kind()) {
      case Variant::Kind::Vector2: {
        auto x = v.as<Vector2>();
        return FormatComponents("", {x.x, x.y}, f);
      }
      case Variant::Kind::Vector3: {
        auto x = v.as<Vector3>();
        return FormatComponents("", {x.x, x.y, x.z}, f);
      }
      case Variant::Kind::Vector4: {
        auto x = v.as<Vector4>();
        return FormatComponents("", {x.x, x.y, x.z, x.w}, f);
      }
      case Variant::Kind::Quaternion: {
        auto x = v.as<Quaternion>();
        return FormatComponents("", {x.x, x.y, x.z, x.w}, f);
      }
      case Variant::Kind::Color: {
        auto x = v.as<Color>();
        return FormatComponents("RGBA", {x.r, x.g, x.b, x.a}, f);
      }
      default: break;
    }
  }
  return v.ToString();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string ToString(int32_t value) { return std::to_string(value); }
std::string ToString(int64_t value) { return std::to_string(value); }
std::string ToString(uint32_t value) { return std::to_string(value); }
std::string ToString(uint64_t value) { return std::to_string(value); }
// Fifteen digits hide the noise of binary fractions, so 0.1 + 0.2 reads 0.3, but the text may not
// read back as the same value.
std::string ToString(double value) { return Format(value, "G15"); }
std::string ToString(float value) { return Format(value, "G7"); }
std::string ToString(bool value) { return value ? "True" : "False"; }

std::string Format(double value, std::string_view format) { return FormatFloating(value, format); }
std::string Format(float value, std::string_view format) { return FormatFloating(value, format); }
// The bit count affects the hexadecimal form alone.
std::string Format(int64_t value, std::string_view format) { return FormatInteger(value, 64, format); }
std::string Format(int32_t value, std::string_view format) { return FormatInteger(value, 32, format); }

std::string FormatComposite(std::string_view format, std::span<const Variant> args) {
  constexpr size_t kLimit = 1000000;  // largest index and width accepted
  std::string out;
  const size_t len = format.size();
  size_t i = 0;
  auto skipSpaces = [&] {
    while (i < len && format[i] == ' ') ++i;
  };
  while (i < len) {
    const char ch = format[i];
    // Outside an item a '}' must be doubled to stand for itself; a single one is an error.
    if (ch == '}') {
      if (i + 1 < len && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      throw FormatException(kBadFormat);
    }
    if (ch != '{') {
      out += ch;
      ++i;
      continue;
    }
    if (i + 1 < len && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // A format item: {index[,width][:format]}
    ++i;
    // The index must follow the brace directly; spaces are accepted after it and around the width.
    if (i >= len || !IsDigit(format[i])) throw FormatException(kBadFormat);
    size_t index = 0;
    do {
      index = index * 10 + static_cast<size_t>(format[i++] - '0');
      // Checked after each digit, so a long run of digits throws before it can overflow. The width
      // below is limited the same way.
      if (index >= kLimit) throw FormatException(kBadFormat);
    } while (i < len && IsDigit(format[i]));
    skipSpaces();
    size_t width = 0;
    bool leftAlign = false;
    if (i < len && format[i] == ',') {
      ++i;
      skipSpaces();
      if (i < len && format[i] == '-') {
        leftAlign = true;
        ++i;
      }
      if (i >= len || !IsDigit(format[i])) throw FormatException(kBadFormat);
      do {
        width = width * 10 + static_cast<size_t>(format[i++] - '0');
        if (width >= kLimit) throw FormatException(kBadFormat);
      } while (i < len && IsDigit(format[i]));
      skipSpaces();
    }
    std::string itemFormat;
    if (i < len && format[i] == ':') {
      ++i;
      for (;;) {
        if (i >= len) throw FormatException(kBadFormat);
        const char c = format[i];
        // Within an item's format a doubled brace stands for one brace, a single '{' is an error
        // and a single '}' ends the item.
        if (c == '{') {
          if (i + 1 < len && format[i + 1] == '{')
            ++i;
          else
            throw FormatException(kBadFormat);
        } else if (c == '}') {
          if (i + 1 < len && format[i + 1] == '}')
            ++i;
          else
            break;
        }
        itemFormat += c;
        ++i;
      }
    }
    if (i >= len || format[i] != '}') throw FormatException(kBadFormat);
    ++i;
    // Tested once the item has parsed, so a malformed item reports its syntax first. Arguments
    // that no item names are ignored.
    if (index >= args.size()) throw FormatException(kBadIndex);
    std::string text = FormatArgument(args[index], itemFormat);
    const size_t units = Utf16Length(text);
    // The width is a minimum and longer text is never cut: 42 under "{0,5}" gets three spaces
    // before it, and under "{0,-5}" three after. It is compared with the Utf16Length result, not
    // the byte count, so text outside ASCII is not short of padding.
    if (units < width) {
      if (leftAlign)
        text.append(width - units, ' ');
      else
        text.insert(0, width - units, ' ');
    }
    out += text;
  }
  return out;
}

std::string FormatComposite(std::string_view format, std::initializer_list<Variant> args) {
  // The span borrows the list's elements, which live until this call returns.
  return FormatComposite(format, std::span<const Variant>(args.begin(), args.size()));
}

}  // namespace engine
