#pragma once
// Axis-aligned 2-D rectangle: position (x, y) of its minimum corner and its
// size; width and height may be negative.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static const Rect zero;

  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // Moving one edge keeps the opposite edge in place.
  constexpr void set_xMin(float v) { float old = xMax(); x = v; width = old - x; }
  constexpr void set_yMin(float v) { float old = yMax(); y = v; height = old - y; }
  constexpr void set_xMax(float v) { width = v - x; }
  constexpr void set_yMax(float v) { height = v - y; }

  constexpr Vector2 position() const { return {x, y}; }
  constexpr void set_position(Vector2 v) { x = v.x; y = v.y; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr void set_size(Vector2 v) { width = v.x; height = v.y; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  // Moves the rectangle, keeping its size.
  constexpr void set_center(Vector2 c) { x = c.x - width / 2.0f; y = c.y - height / 2.0f; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }

  constexpr void Set(float x_, float y_, float width_, float height_) { x = x_; y = y_; width = width_; height = height_; }

  // Minimum edges inclusive, maximum edges exclusive.
  constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  // Only x and y of the point count; with allowInverse a negative size also works.
  bool Contains(Vector3 p, bool allowInverse = false) const;
  // Strict overlap; with allowInverse rectangles of negative size are normalised first.
  bool Overlaps(const Rect& other, bool allowInverse = false) const;

  // Point at normalised coordinates (0..1 each, clamped) inside the rectangle, and back.
  static Vector2 NormalizedToPoint(const Rect& r, Vector2 normalized);
  static Vector2 PointToNormalized(const Rect& r, Vector2 point);

  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

inline constexpr Rect Rect::zero{};

}  // namespace engine
