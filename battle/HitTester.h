#pragma once
// The area testers of the battle: a HitTester watches an area and reports hit
// objects (HitObj.h) entering (hitIn), leaving (hitOut) and changing side
// (hit), each with the hit object's scene object; to its detector first when
// it has one (the first HitDetector on its object or its ancestors, found at
// wake), then to its own callback; an unset callback is skipped.
// InOutTester tests every registered hit object once per late frame against
// its shape and reports each change from the state it last recorded for
// that object (the first sight counts as a change only when inside); it
// also reports a hit object in when its creation message finds it inside,
// and out when its died message arrives, wherever it is. Shapes:
// RadiusTester (a circle of `radius` around the tester, 3-D distance below
// the radius after a horizontal box test) and RectTester (a rectangle of
// full width and depth in the tester's local frame, strict bounds, any
// local height). All on the main thread.
//
// A least form: the group (HitGroup) that reports each object once, the
// sphere, polygon and collider testers are not in this build.
#include <map>
#include <string>

#include "battle/HitObj.h"
#include "core/bases/MobaMono.h"
#include "engine/base/Delegate.h"
#include "engine/base/Ref.h"

class HitDetector;

class HitTester : public MobaMono {
 public:
  using ObjFunc = engine::Delegate<void(const engine::Ref<engine::GameObject>&)>;

  engine::Ref<HitDetector> _hitDetector;
  ObjFunc hit, hitIn, hitOut;

  void Awake() override;
  void triggerHitIn(const engine::Ref<engine::GameObject>& go);
  void triggerHitOut(const engine::Ref<engine::GameObject>& go);
  void triggerCross(const engine::Ref<engine::GameObject>& go);
};

class InOutTester : public HitTester {
 public:
  enum class InOut { In = 0, Out = 1 };

  // The last state seen per hit object; never pruned. Each entry keeps its
  // object's memory, so a later hit object never takes over an old entry.
  struct Seen {
    engine::Ref<HitObj> obj;
    InOut state;
  };
  std::map<const HitObj*, Seen> objStates;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
  // The base answers In after logging "<type> override this".
  virtual InOut getCurrState(const HitObj& obj);

 private:
  void onHitObjInstantiated(GameMessage& msg);
  void onHitObjDied(GameMessage& msg);
};

class RadiusTester : public InOutTester {
 public:
  float radius = 1;
  InOut getCurrState(const HitObj& obj) override;
};

class RectTester : public InOutTester {
 public:
  float halfWidth = 2, halfHeight = 3;
  void setWidth(float width) { halfWidth = width * 0.5f; }
  void setHeight(float height) { halfHeight = height * 0.5f; }
  InOut getCurrState(const HitObj& obj) override;
};
