/*
 * Gives UI and rendering code a shared palette of opaque colours, all built through one private
 * helper from 0..255 channel values. Several entries hold the same colour under two names, and
 * some names differ only in case, so check the numbers before swapping one for another.
 */
#pragma once
// Named colours of the UI and the unit renderers: each channel is the listed
// 0..255 value divided by 255, alpha 1.
#include "engine/math/Color.h"

namespace OmbrelClient::Utils {

class MyColor {
  // The casts come before the division because integer division would turn 51 / 255 into 0 instead
  // of 0.2. Nothing is clamped, so arguments must stay within 0..255.
  static constexpr engine::Color Rgb(int r, int g, int b) {
    return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                         static_cast<float>(b) / 255.0f, 1.0f);
  }

 public:
  static constexpr engine::Color Red = Rgb(255, 0, 0);
  static constexpr engine::Color Red2 = Rgb(255, 100, 100);
  static constexpr engine::Color Green = Rgb(0, 222, 15);
  static constexpr engine::Color Blue = Rgb(1, 176, 233);
  static constexpr engine::Color Purple = Rgb(194, 24, 253);
  static constexpr engine::Color Orange = Rgb(255, 122, 0);
  static constexpr engine::Color Golden = Rgb(255, 213, 24);
  static constexpr engine::Color Yellow = Rgb(255, 228, 0);
  static constexpr engine::Color White = Rgb(255, 255, 255);
  static constexpr engine::Color Green_JiBan = Rgb(49, 232, 0);
  static constexpr engine::Color White2 = Rgb(255, 218, 179);
  static constexpr engine::Color Lock_JiBan = Rgb(247, 231, 206);
  static constexpr engine::Color Coffee_JiBan = Rgb(192, 144, 96);
  static constexpr engine::Color DARKGREEN = Rgb(0, 51, 0);
  // Not the same as Blue, which is the much lighter 1, 176, 233.
  static constexpr engine::Color BLUE = Rgb(0, 0, 153);
  static constexpr engine::Color GREY = Rgb(153, 153, 153);
  static constexpr engine::Color DARKGREY = Rgb(51, 51, 51);
  static constexpr engine::Color Black = Rgb(0, 0, 0);
  static constexpr engine::Color BROWN = Rgb(100, 60, 10);
  // The four c-prefixed colours repeat Green, Purple, Blue and Orange; change both of a pair to
  // keep them equal.
  static constexpr engine::Color cGreen = Rgb(0, 222, 15);
  static constexpr engine::Color cPurple = Rgb(194, 24, 253);
  static constexpr engine::Color cBlue = Rgb(1, 176, 233);
  static constexpr engine::Color cOrange = Rgb(255, 122, 0);
};

}  // namespace OmbrelClient::Utils
