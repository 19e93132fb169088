/*
 * Builds a palette of opaque colours at compile time. A small conversion function turns integer
 * channels into the engine's floats, and the palette class only holds the resulting constants, so
 * it is used without an instance. Some constants share one value under two names.
 */
#pragma once
// Named colours of the UI and the unit renderers: each channel is the listed
// 0..255 value divided by 255, alpha 1.
#include "engine/math/Color.h"

namespace OmbrelClient::Utils {

namespace detail {
// Stands outside MyColor because a constexpr member function could not be called in the
// initialisers of the class's own static members, where the class is still incomplete. Nothing
// here clamps, so the channels must be 0..255; 122 becomes about 0.478.
constexpr engine::Color MyColorRgb(int r, int g, int b) {
  return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                       1.0f);
}
}  // namespace detail

class MyColor {
 public:
  static constexpr engine::Color Red = detail::MyColorRgb(255, 0, 0);
  static constexpr engine::Color Red2 = detail::MyColorRgb(255, 100, 100);
  static constexpr engine::Color Green = detail::MyColorRgb(0, 222, 15);
  static constexpr engine::Color Blue = detail::MyColorRgb(1, 176, 233);
  static constexpr engine::Color Purple = detail::MyColorRgb(194, 24, 253);
  static constexpr engine::Color Orange = detail::MyColorRgb(255, 122, 0);
  static constexpr engine::Color Golden = detail::MyColorRgb(255, 213, 24);
  static constexpr engine::Color Yellow = detail::MyColorRgb(255, 228, 0);
  static constexpr engine::Color White = detail::MyColorRgb(255, 255, 255);
  static constexpr engine::Color Green_JiBan = detail::MyColorRgb(49, 232, 0);
  static constexpr engine::Color White2 = detail::MyColorRgb(255, 218, 179);
  static constexpr engine::Color Lock_JiBan = detail::MyColorRgb(247, 231, 206);
  static constexpr engine::Color Coffee_JiBan = detail::MyColorRgb(192, 144, 96);
  static constexpr engine::Color DARKGREEN = detail::MyColorRgb(0, 51, 0);
  // Not the same colour as Blue, which is (1, 176, 233); the two names differ only in letter case.
  static constexpr engine::Color BLUE = detail::MyColorRgb(0, 0, 153);
  static constexpr engine::Color GREY = detail::MyColorRgb(153, 153, 153);
  static constexpr engine::Color DARKGREY = detail::MyColorRgb(51, 51, 51);
  static constexpr engine::Color Black = detail::MyColorRgb(0, 0, 0);
  static constexpr engine::Color BROWN = detail::MyColorRgb(100, 60, 10);
  // The four constants from here on repeat Green, Purple, Blue and Orange; a changed shade needs
  // both places to keep a pair equal.
  static constexpr engine::Color cGreen = detail::MyColorRgb(0, 222, 15);
  static constexpr engine::Color cPurple = detail::MyColorRgb(194, 24, 253);
  static constexpr engine::Color cBlue = detail::MyColorRgb(1, 176, 233);
  static constexpr engine::Color cOrange = detail::MyColorRgb(255, 122, 0);
};

}  // namespace OmbrelClient::Utils
