#pragma once
// LineRenderer: a polyline through a list of world points with a width at
// its start and its end, as state only. Templates set `enabled`,
// `positionCount`, `startWidth` and `endWidth` ("engine.LineRenderer"); link
// effects set the points every step. Setting the count keeps the first
// points and fills new ones with the zero vector; SetPosition outside the
// list throws ArgumentOutOfRangeException, GetPosition outside it gives the
// zero vector. Main thread only, like every component.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(points_.size()); }
  void set_positionCount(int count);
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& positions) { points_ = positions; }
  const std::vector<Vector3>& GetPositions() const { return points_; }
  // Both widths at once.
  void SetWidth(float start, float end) { startWidth = start, endWidth = end; }

 private:
  std::vector<Vector3> points_;
};

}  // namespace engine
