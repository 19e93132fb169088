#pragma once
// FlagSet<E>: the set of an enumeration's flags that are on, each enumerator
// being one bit, kept in one integer of the enumeration's underlying type.
// For objects that carry several switches and latches as one state value
// (units, actions). Used by whoever owns the value, on its thread; nothing
// fails.
#include <initializer_list>
#include <type_traits>

namespace OmbrelClient::Utils {

template <class E>
class FlagSet {
  static_assert(std::is_enum_v<E>, "FlagSet needs an enumeration of bits");

 public:
  using Bits = std::make_unsigned_t<std::underlying_type_t<E>>;

  constexpr FlagSet() = default;
  constexpr FlagSet(std::initializer_list<E> on) {
    for (E f : on) bits_ |= Bit(f);
  }

  constexpr bool Has(E f) const { return (bits_ & Bit(f)) != 0; }
  constexpr void Set(E f, bool on = true) { bits_ = on ? Bits(bits_ | Bit(f)) : Bits(bits_ & ~Bit(f)); }
  constexpr void Clear(E f) { Set(f, false); }
  // Every flag of `off` cleared at once.
  constexpr void Clear(FlagSet off) { bits_ = Bits(bits_ & ~off.bits_); }
  constexpr Bits bits() const { return bits_; }
  constexpr bool operator==(const FlagSet&) const = default;

 private:
  static constexpr Bits Bit(E f) { return static_cast<Bits>(f); }
  Bits bits_ = 0;
};

}  // namespace OmbrelClient::Utils
