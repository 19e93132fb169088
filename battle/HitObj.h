#pragma once
// HitObj: the marker of a unit's scene object that the area testers watch.
// Every live hit object stands once in the type-wide list (getObjs, kept in
// the client context), in registration order. "onInstantiated" (the unit
// initialised) puts it in the list and announces it with
// HitObjInstantiatedMsg; "onDestroy" (the unit stopped) and the destruction
// of its object take it out and announce that with HitObjDiedMsg - once per
// stay in the list, so a unit that stops and is later destroyed is announced
// gone once. Both messages go on the type-keyed bus from their constructor:
// every listener runs before it returns. Main thread only.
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
  // The object name of the last area tester that handled its announcement.
  std::string lastHitBy;

  void Awake() override;
  void OnDestroy() override;
  void onInstantiated();
  void onDestroy();

  // The live list itself.
  static std::vector<engine::Ref<HitObj>>& getObjs();

 private:
  // In the list (when absent); false when it was there already.
  bool Register();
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
