/*
 * Answers the static time queries by forwarding each one to the current FrameLoop. No value is
 * kept here, so without a loop the getters return fixed defaults and the setters drop what they
 * are given.
 */
#include "engine/runtime/Time.h"

#include "engine/runtime/FrameLoop.h"

namespace engine {

// Each member looks the loop up once (the lookup is a call into the engine context).
namespace {
FrameLoop* L() { return FrameLoop::Current(); }
}  // namespace

float Time::deltaTime() {
  FrameLoop* l = L();
  return l ? l->deltaTime() : 0.0f;
}
float Time::unscaledDeltaTime() {
  FrameLoop* l = L();
  return l ? l->unscaledDeltaTime() : 0.0f;
}
// Narrowed from the loop's double. A float's steps grow with its value, to 1/64 s beyond 131072 s,
// so long sessions should take differences from timeAsDouble.
float Time::time() {
  FrameLoop* l = L();
  return l ? static_cast<float>(l->time()) : 0.0f;
}
double Time::timeAsDouble() {
  FrameLoop* l = L();
  return l ? l->time() : 0.0;
}
float Time::unscaledTime() {
  FrameLoop* l = L();
  return l ? static_cast<float>(l->unscaledTime()) : 0.0f;
}
float Time::realtimeSinceStartup() {
  FrameLoop* l = L();
  return l ? static_cast<float>(l->realtimeSinceStartup()) : 0.0f;
}
double Time::realtimeSinceStartupAsDouble() {
  FrameLoop* l = L();
  return l ? l->realtimeSinceStartup() : 0.0;
}
int32_t Time::frameCount() {
  FrameLoop* l = L();
  return l ? static_cast<int32_t>(l->frameCount()) : 0;
}
// The fallback is non-zero, so code that divides by the step still gets a finite result without a
// loop.
float Time::fixedDeltaTime() {
  FrameLoop* l = L();
  return l ? l->fixedDeltaTime() : 0.02f;
}
void Time::set_fixedDeltaTime(float v) {
  if (FrameLoop* l = L()) l->set_fixedDeltaTime(v);
}
float Time::fixedTime() {
  FrameLoop* l = L();
  return l ? static_cast<float>(l->fixedTime()) : 0.0f;
}
float Time::timeScale() {
  FrameLoop* l = L();
  return l ? l->timeScale() : 1.0f;
}
void Time::set_timeScale(float v) {
  if (FrameLoop* l = L()) l->set_timeScale(v);
}
// Falls back to a third of a second, not zero, when no loop is current.
float Time::maximumDeltaTime() {
  FrameLoop* l = L();
  return l ? l->maximumDeltaTime() : 1.0f / 3.0f;
}
void Time::set_maximumDeltaTime(float v) {
  if (FrameLoop* l = L()) l->set_maximumDeltaTime(v);
}
bool Time::inFixedTimeStep() {
  FrameLoop* l = L();
  return l && l->inFixedTimeStep();
}

}  // namespace engine
