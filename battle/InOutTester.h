#pragma once
// InOutTester: the base of the area testers. Every late frame it asks its
// shape (getCurrState) about each hit object of a snapshot of the live list
// (objects gone from the list meanwhile are skipped, new ones wait for the
// next pass): a first sight inside reports hit in; a change reports cross,
// then hit out or hit in. It also listens on the type-keyed bus: an announced
// hit object inside is reported in at once, a gone one is reported out and
// its recorded state forgotten, so a unit that comes back from the pool
// starts afresh. Destroying the tester drops its listeners. Main thread only.
#include <unordered_map>

#include "battle/HitTester.h"

class HitObj;

class InOutTester : public HitTester {
 public:
  enum class InOut { In = 0, Out = 1 };

  std::unordered_map<engine::Ref<HitObj>, InOut> objStates;

  void OnWake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The shape's answer; the base logs "<type> override this" and answers In.
  virtual InOut getCurrState(HitObj& obj);

  void onHitObjInstantiated(GameMessage& gameMsg);
  void onHitObjDied(GameMessage& gameMsg);
};
