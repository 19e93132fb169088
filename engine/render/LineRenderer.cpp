/*
 * Resizes the point list and guards access by index: a write outside it throws, while a read
 * outside it yields the zero vector.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/base/Exceptions.h"

namespace engine {

// A negative count empties the list; it is tested before the cast, which would turn -1 into a huge
// size.
void LineRenderer::set_positionCount(int count) { points_.resize(count > 0 ? static_cast<size_t>(count) : 0); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount())
    throw ArgumentOutOfRangeException("index " + std::to_string(index) + " is outside the line's " +
                                      std::to_string(positionCount()) + " points");
  points_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3();
  return points_[static_cast<size_t>(index)];
}

}  // namespace engine
