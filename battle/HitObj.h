#pragma once
// HitObj: the hit-test target behaviour that a unit's scene object carries.
// Every registered hit object stands in one list of the client (getObjs, in
// registration order, without duplicates); the area testers (HitTester.h)
// test that list every late frame. "onInstantiated" registers the object and
// sends HitObjInstantiatedMsg with its scene object on the type-keyed bus;
// "onDestroy" (and the destruction of its object) unregisters it and sends
// HitObjDiedMsg. Both messages are dispatched inside the call. Main thread.
//
// A least form: the unit model does not add a hit object to its units yet
// (when a unit is created) nor send "onInstantiated" when it is initialised
// and "onDestroy" when it stops; whoever makes a unit for the testers adds
// one and calls them. The named-message entry points are not registered.
#include <string>
#include <vector>

#include "core/bases/MobaMono.h"
#include "core/bus/GameMessage.h"
#include "engine/base/Ref.h"

namespace engine {
class GameObject;
}

class HitObj : public MobaMono {
 public:
  std::string lastHitBy;

  // The registered hit objects of the client, in registration order.
  static std::vector<engine::Ref<HitObj>>& getObjs();

  void Awake() override;
  void onInstantiated();
  void onDestroy();
  void OnDestroy() override;
};

class HitObjInstantiatedMsg : public GameMessage {
 public:
  explicit HitObjInstantiatedMsg(engine::Ref<engine::GameObject> obj);
  engine::Ref<engine::GameObject> go;
};

class HitObjDiedMsg : public GameMessage {
 public:
  explicit HitObjDiedMsg(engine::Ref<engine::GameObject> obj);
  engine::Ref<engine::GameObject> go;
};
