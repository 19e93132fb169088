#pragma once
// EffectSpeedWrapper: sets the playback speed of a whole effect with one
// call, through the speed parts (EffectSpeedItem) its template lists, in
// their order; missing parts are skipped. Effect code calls it after playing
// an effect, main thread only; nothing fails.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace OmbrelTools {

class EffectSpeedItem;

class EffectSpeedWrapper : public engine::Behaviour {
 public:
  std::vector<engine::Ref<EffectSpeedItem>> items;

  void SetSpeed(float speed);
};

}  // namespace OmbrelTools
