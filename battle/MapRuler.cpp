/*
 * Turns world positions into grid cells and remembers the fog that was flushed into them. Start
 * publishes the ruler and derives the origin and spans that GetCamXY divides by, so it has to run
 * first. FlushPixel then sends a fog texture through SetPoint into mask, and ReadMask hands the
 * stored values back.
 */
#include "battle/MapRuler.h"

#include <algorithm>
#include <cmath>

#include "core/context/ClientContext.h"
#include "engine/base/Convert.h"
#include "engine/render/AlphaTexture.h"

namespace {

struct MapRulerStatics : OmbrelClient::ClientContext::Part {
  engine::Ref<MapRuler> map;
};

// v clamped to 0..hi, computed wide so that no far-off cell overflows.
int32_t Clamp(int64_t v, int32_t hi) { return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(0, v), hi)); }

}  // namespace

engine::Ref<MapRuler>& MapRuler::map() { return OmbrelClient::ClientContext::Of<MapRulerStatics>().map; }

void MapRuler::Start() {
  map() = engine::Ref<MapRuler>(this);
  // The edges are copied once, so moving left, right, bottom or top later does not change the
  // mapping.
  lx = left.x;
  rx = right.x;
  by = bottom.z;
  ty = top.z;
  mapW = std::fabs(rx - lx);
  mapH = std::fabs(ty - by);
  mask.assign(static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)), 1.0f);
}

void MapRuler::OnDestroy() {
  if (map().get() == this) map() = nullptr;
}

void MapRuler::GetCamXY(engine::Vector3 pos, int32_t& x, int32_t& y) const {
  // With the default edges, x = 0 gives 23 / 46 * 144 = cell 72.
  x = engine::ToInt32((pos.x - lx) / mapW * static_cast<float>(width));
  y = engine::ToInt32((pos.z - by) / mapH * static_cast<float>(height));
}

void MapRuler::FlushPixel(engine::Vector3 camPos, const engine::AlphaTexture& scr) {
  int32_t cx = 0, cy = 0;
  GetCamXY(camPos, cx, cy);
  const int32_t halfW = scr.width() / 2, halfH = scr.height() / 2;
  for (int32_t i = 0; i < scr.width(); ++i)
    for (int32_t j = 0; j < scr.height(); ++j) {
      // Texels past the border fold onto the border cells: with cx = 5 and a texture 33 wide, i =
      // 0 gives 5 - 16 = -11 and lands in cell 0.
      const int32_t x = Clamp(int64_t{cx} + i - halfW, width - 1);
      const int32_t y = Clamp(int64_t{cy} + j - halfH, height - 1);
      SetPoint(x, y, scr.GetPixelAlpha(i, j));
    }
}

bool MapRuler::Inside(int32_t x, int32_t y) const {
  // The size test covers calls before Start, when mask is still empty.
  return x >= 0 && y >= 0 && x < width && y < height &&
         static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y) < mask.size();
}

void MapRuler::SetPoint(int32_t x, int32_t y, float val) {
  if (!Inside(x, y)) return;
  float& cell = mask[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)];
  if (val < cell) cell = val;
}

float MapRuler::ReadMask(int32_t x, int32_t y) const {
  return Inside(x, y) ? mask[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)] : 1.0f;
}
