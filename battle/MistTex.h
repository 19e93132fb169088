#pragma once
// The sight sources of the fog of war: Entityight, a unit's world position
// and sight radius (in fog texels), and MistTex, one source in fog-texture
// space (texels, x to the right, y upward as screen points are) with the
// visibility function that the fog panels share. GetNear answers the
// visibility of a texel: the nearest source within its sight plus the soft
// edge (fade) decides, first of equally near ones: 1 inside its sight,
// falling linearly to 0 over the next `fade` texels; 0 with no such source.
// Main thread (ConvertEntityight reads the battle camera); nothing throws.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
}

namespace OmbrelClient::Battle {

struct Entityight {
  engine::Vector3 worldPos;
  float sight = 0;
  Entityight(engine::Vector3 worldPos, float sight) : worldPos(worldPos), sight(sight) {}
};

struct MistTex {
  static constexpr float fade = 5;
  static constexpr float maxDist = 1000;

  float scrX = 0, scrY = 0;
  float sight = 0;
  MistTex(float x, float y, float sight) : scrX(x), scrY(y), sight(sight) {}

  // Visibility of the texel: 0 fully fogged, 1 fully seen.
  static float GetNear(int texIndexX, int texIndexY, const std::vector<MistTex>& points);
  static float GetMistAmt(int indexX, int indexY, const std::vector<MistTex>& points) {
    return GetNear(indexX, indexY, points);
  }
  // The unit's screen point through cam (the battle camera when cam is null)
  // in the 33 x 19 texel space of the fog panel, with the unit's sight; at the
  // origin when there is no camera at all.
  static MistTex ConvertEntityight(const Entityight& u, const engine::Ref<engine::Camera>& cam = nullptr);
};

// The quad of a fog panel, on the named layer, without a collider, with a new
// material of the named shader that casts and receives no shadows: a child of
// cam just beyond its near plane, filling its view.
engine::Ref<engine::GameObject> CreateMistPanel(const engine::Ref<engine::Camera>& cam, const char* layer,
                                                const char* shader);

}  // namespace OmbrelClient::Battle
