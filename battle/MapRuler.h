#pragma once
// MapRuler: a battle scene's ruler of the ground under the fog: it maps the
// ground between its four edges (x of left and right, z of bottom and top)
// onto a grid of width x height cells and remembers per cell the lowest fog
// density ever flushed into it (1 = never seen), so explored ground stays
// explored. `map` is the ruler of the current scene from its start on; a
// destroyed ruler counts as absent (the next scene's fog reads no grid of
// the scene before). Grid reads and writes outside the grid are ignored
// (ReadMask answers 1). Main thread only.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class AlphaTexture;
}

class MapRuler : public engine::Behaviour {
 public:
  // The ruler of the current scene, or null.
  static engine::Ref<MapRuler>& map();

  engine::Vector3 left{-23, 0, 0};
  engine::Vector3 right{23, 0, 0};
  engine::Vector3 bottom{0, 0, -8};
  engine::Vector3 top{0, 0, -3};
  std::vector<float> mask;  // [x * height + y]
  int32_t width = 144;
  int32_t height = 20;
  float lx = 0, rx = 0, by = 0, ty = 0;
  float mapW = 0, mapH = 0;

  // The cell under a world position: truncated, not clamped.
  void GetCamXY(engine::Vector3 pos, int32_t& x, int32_t& y) const;
  // Merges a fog texture, centred on the camera's cell, into the memory.
  void FlushPixel(engine::Vector3 camPos, const engine::AlphaTexture& scr);
  // The cell keeps the lower of its value and val.
  void SetPoint(int32_t x, int32_t y, float val);
  float ReadMask(int32_t x, int32_t y) const;

  void Start() override;
  void OnDestroy() override;

 private:
  bool Inside(int32_t x, int32_t y) const;
};
