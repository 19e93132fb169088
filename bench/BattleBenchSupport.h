// Pieces shared by the battle benchmarks (each *_bench.cpp is a program of
// its own, so these are inline). Main thread only.
//   Count     the living units of a side with a tag in the battle's registry;
//   RunUntil  frames until a condition holds, false after `limit` frames.
#pragma once

#include "battle/MapManager.h"
#include "engine/test/World.h"
#include "units/TargetTag.h"
#include "units/TeamType.h"

namespace bench {

inline int Count(OmbrelClient::Character::TeamType side, OmbrelClient::Character::TargetTag tag) {
  auto list = OmbrelClient::Battle::MapManager::Instance()->GetMapEntity(side, tag, true);
  return list ? static_cast<int>(list->size()) : 0;
}

template <class F>
bool RunUntil(engine::test::World& world, F done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    world.RunFrames(1);
  }
  return done();
}

}  // namespace bench
