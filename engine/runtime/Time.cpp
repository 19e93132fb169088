#include "engine/runtime/Time.h"

#include "engine/runtime/FrameLoop.h"

namespace engine {

namespace {
FrameLoop* L() { return FrameLoop::Current(); }
}  // namespace

float Time::deltaTime() { return L() ? L()->deltaTime() : 0.0f; }
float Time::unscaledDeltaTime() { return L() ? L()->unscaledDeltaTime() : 0.0f; }
float Time::time() { return L() ? static_cast<float>(L()->time()) : 0.0f; }
double Time::timeAsDouble() { return L() ? L()->time() : 0.0; }
float Time::unscaledTime() { return L() ? static_cast<float>(L()->unscaledTime()) : 0.0f; }
float Time::realtimeSinceStartup() { return L() ? static_cast<float>(L()->realtimeSinceStartup()) : 0.0f; }
double Time::realtimeSinceStartupAsDouble() { return L() ? L()->realtimeSinceStartup() : 0.0; }
int32_t Time::frameCount() { return L() ? static_cast<int32_t>(L()->frameCount()) : 0; }
float Time::fixedDeltaTime() { return L() ? L()->fixedDeltaTime() : 0.02f; }
void Time::set_fixedDeltaTime(float v) {
  if (L()) L()->set_fixedDeltaTime(v);
}
float Time::fixedTime() { return L() ? static_cast<float>(L()->fixedTime()) : 0.0f; }
float Time::timeScale() { return L() ? L()->timeScale() : 1.0f; }
void Time::set_timeScale(float v) {
  if (L()) L()->set_timeScale(v);
}
float Time::maximumDeltaTime() { return L() ? L()->maximumDeltaTime() : 1.0f / 3.0f; }
void Time::set_maximumDeltaTime(float v) {
  if (L()) L()->set_maximumDeltaTime(v);
}
bool Time::inFixedTimeStep() { return L() && L()->inFixedTimeStep(); }

}  // namespace engine
