#pragma once
// BasePlayer: the base of behaviours that play something on their object (the
// effect player) and tell who asked when it plays, stops and is destroyed,
// each notice with an int. Play and Stop are the subclass's. Waking and
// starting do nothing; when the object is destroyed the three notice lists
// are dropped, so no handler is called after that and none keeps its target
// alive. Main thread only.
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "units/ActionCallback.h"

namespace OmbrelClient::Character {

class BasePlayer : public engine::Behaviour {
 public:
  ActionCallback<int32_t> OnPlayCallback;
  ActionCallback<int32_t> OnStopCallback;
  ActionCallback<int32_t> OnDestroyCallback;

  virtual void Play() = 0;
  virtual void Stop() = 0;

 protected:
  void OnDestroy() override {
    OnPlayCallback.Clear();
    OnStopCallback.Clear();
    OnDestroyCallback.Clear();
  }
};

}  // namespace OmbrelClient::Character
