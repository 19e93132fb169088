/*
 * Creates, parses and prints 16-byte identifiers. Random creation fills the bytes and then stamps
 * the version and variant bits, while parsing picks a layout by text length and decodes hex pairs.
 * Text order equals byte order in both directions, with no byte swapping, so parsing and printing
 * must change together.
 */
#include "engine/base/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

constexpr const char* kBadText =
    "Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).";
constexpr const char* kBadFormat =
    "Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\", \"b\", \"X\" or \"x\".";
constexpr char kHex[] = "0123456789abcdef";

// getrandom may deliver fewer bytes than requested or be interrupted by a signal, so the loop
// continues from done and simply retries on EINTR.
void FillRandom(uint8_t* out, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = getrandom(out + done, size - done, 0);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      // No system call: the library's non-deterministic source instead.
      std::random_device rd;
      // Continues after the bytes already filled and keeps the low byte of each draw; done then
      // equals size, which also ends the outer loop.
      for (; done < size; ++done) out[done] = static_cast<uint8_t>(rd());
    }
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
// Non-ASCII spaces are not matched.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads 32 hex digits, with dashes after digits 8, 12, 16 and 20 when `dashed`.
bool ReadDigits(std::string_view s, bool dashed, Guid::Bytes& out) {
  const size_t expected = dashed ? 36 : 32;
  if (s.size() != expected) return false;
  size_t digit = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // These are text positions: each earlier dash shifts the next one, so digit 12 sits at index
    // 13.
    if (dashed && (i == 8 || i == 13 || i == 18 || i == 23)) {
      if (s[i] != '-') return false;
      continue;
    }
    const int v = HexValue(s[i]);
    if (v < 0) return false;
    // The first digit of a pair assigns the high half and the second is OR-ed in: "a7" gives 0xA0,
    // then 0xA7. On failure out may be partly written, so TryParse passes a local buffer.
    if (digit % 2 == 0)
      out[digit / 2] = static_cast<uint8_t>(v << 4);
    else
      out[digit / 2] |= static_cast<uint8_t>(v);
    ++digit;
  }
  return true;
}

// The range is half-open, and digits are lowercase.
void AppendHex(std::string& out, const Guid::Bytes& b, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    out += kHex[b[i] >> 4];
    out += kHex[b[i] & 0xF];
  }
}

}  // namespace

const Guid Guid::Empty{};

Guid Guid::NewGuid() {
  Bytes b{};
  FillRandom(b.data(), b.size());
  // Replaces only the high half of byte 6: 0xAB becomes 0x4B, so the third group starts with 4.
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  // Sets the top two bits to 10, so the fourth group starts with 8, 9, a or b.
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return Guid(b);
}

// Accepts the N, D, B and P layouts but not X. The result is reset first, so a failed call leaves
// a default Guid, not the caller's old value.
bool Guid::TryParse(std::string_view text, Guid& out) {
  out = Guid();
  size_t b = 0, e = text.size();
  while (b < e && IsWhite(text[b])) ++b;
  while (e > b && IsWhite(text[e - 1])) --e;
  std::string_view s = text.substr(b, e - b);
  Bytes bytes{};
  bool ok = false;
  if (s.size() == 32) {
    ok = ReadDigits(s, false, bytes);
  } else if (s.size() == 36) {
    ok = ReadDigits(s, true, bytes);
  } else if (s.size() == 38 && ((s.front() == '{' && s.back() == '}') || (s.front() == '(' && s.back() == ')'))) {
    // The delimiters must match as a pair; dropping them leaves the 36-character dashed form.
    ok = ReadDigits(s.substr(1, 36), true, bytes);
  }
  if (ok) out = Guid(bytes);
  return ok;
}

Guid Guid::Parse(std::string_view text) {
  Guid g;
  if (!TryParse(text, g)) throw FormatException(kBadText);
  return g;
}

std::string Guid::ToString(std::string_view format) const {
  // An empty format means D. Longer text such as "DD" maps to a null character and reaches the
  // throwing default case.
  const char f = format.empty() ? 'D' : format.size() == 1 ? format[0] : '\0';
  std::string out;
  switch (f) {
    case 'N':
    case 'n':
      AppendHex(out, bytes_, 0, 16);
      return out;
    case 'D':
    case 'd':
    case 'B':
    case 'b':
    case 'P':
    case 'p': {
      const bool braces = f == 'B' || f == 'b';
      const bool parens = f == 'P' || f == 'p';
      if (braces) out += '{';
      if (parens) out += '(';
      AppendHex(out, bytes_, 0, 4);
      out += '-';
      AppendHex(out, bytes_, 4, 6);
      out += '-';
      AppendHex(out, bytes_, 6, 8);
      out += '-';
      AppendHex(out, bytes_, 8, 10);
      out += '-';
      AppendHex(out, bytes_, 10, 16);
      if (braces) out += '}';
      if (parens) out += ')';
      return out;
    }
    case 'X':
    case 'x': {
      out += "{0x";
      AppendHex(out, bytes_, 0, 4);
      out += ",0x";
      AppendHex(out, bytes_, 4, 6);
      out += ",0x";
      AppendHex(out, bytes_, 6, 8);
      out += ",{";
      // The last eight bytes are written one by one, each with its own 0x prefix.
      for (size_t i = 8; i < 16; ++i) {
        if (i > 8) out += ',';
        out += "0x";
        AppendHex(out, bytes_, i, i + 1);
      }
      out += "}}";
      return out;
    }
    default:
      throw FormatException(kBadFormat);
  }
}

}  // namespace engine
