#pragma once
// A 128-bit globally unique identifier with the runtime's text forms.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Guid {
 public:
  using Bytes = std::array<uint8_t, 16>;  // in text order: byte 0 is the first two hex digits

  constexpr Guid() = default;  // the empty GUID, all zero
  explicit constexpr Guid(const Bytes& bytes) : bytes_(bytes) {}

  // A random version-4 GUID from the system's secure random source.
  static Guid NewGuid();
  static const Guid Empty;

  // Accepts, with surrounding white space and hex digits in either case,
  // "N" 32 digits, "D" "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", "B" the "D" form
  // in braces and "P" in parentheses; anything else throws FormatException.
  static Guid Parse(std::string_view text);
  static bool TryParse(std::string_view text, Guid& out);

  // Lower-case text: "D" (default) with dashes, "N" 32 digits, "B" in braces,
  // "P" in parentheses, "X" as "{0x........,0x....,0x....,{0x..,...}}". Other
  // formats throw FormatException.
  std::string ToString(std::string_view format = "D") const;

  const Bytes& bytes() const { return bytes_; }
  bool IsEmpty() const { return *this == Guid(); }

  friend bool operator==(const Guid&, const Guid&) = default;
  friend auto operator<=>(const Guid&, const Guid&) = default;

 private:
  Bytes bytes_{};
};

}  // namespace engine
