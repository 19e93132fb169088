/*
 * Walks short-lived views through their stages without waiting for a frame, so both log lines
 * carry the same frame number.
 */
#include "debug/RuzuScript.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/runtime/Time.h"

namespace {
// A test view with the usual life; it touches no other state.
struct InertView {
  int stage = 0;
  void Create() { stage = 1; }
  void Awake() { stage = 2; }
  void Init() { stage = 3; }
  void Start() { stage = 4; }
  void Stop() { stage = 5; }
  void Destroy() { stage = 6; }
};
}  // namespace

void RuzuScript::Start() {
  engine::Debug::Log("RuzuScript Start..." + std::to_string(engine::Time::frameCount()));
  for (int i = 0; i < 50; ++i) {
    // A fresh view each pass: stage climbs from 0 to 6 and nothing outlives the loop.
    InertView v;
    v.Create();
    v.Awake();
    v.Init();
    v.Start();
    v.Stop();
    v.Destroy();
  }
  engine::Debug::Log("RuzuScript End..." + std::to_string(engine::Time::frameCount()));
}
