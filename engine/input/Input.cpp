#include "engine/input/Input.h"

#include <algorithm>
#include <deque>

#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"

namespace engine {

namespace {
// The engine's input settings and touches.
struct InputPart : EngineContext::Part {
  bool multiTouchEnabled = true;
  std::vector<Touch> current;
  std::deque<Touch> queued;
};
InputPart& P() { return EngineContext::Of<InputPart>("Input"); }

Touch* FindFinger(std::vector<Touch>& list, int32_t fingerId) {
  for (auto& t : list)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}
}  // namespace

bool Input::multiTouchEnabled() { return P().multiTouchEnabled; }
void Input::set_multiTouchEnabled(bool value) { P().multiTouchEnabled = value; }

void Input::InjectTouch(int32_t fingerId, TouchPhase phase, Vector2 position) {
  Touch t;
  t.fingerId = fingerId;
  t.phase = phase;
  t.position = position;
  P().queued.push_back(t);
}

int32_t Input::touchCount() { return static_cast<int32_t>(P().current.size()); }

Touch Input::GetTouch(int32_t index) {
  auto& list = P().current;
  if (index < 0 || static_cast<size_t>(index) >= list.size())
    throw ArgumentOutOfRangeException("Index out of bounds: touch " + std::to_string(index));
  return list[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return P().current; }

void Input::BeginFrame() {
  auto& p = P();
  std::erase_if(p.current, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : p.current) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2();
  }
  // One event per finger this frame; a finger's later events wait for later frames.
  std::vector<int32_t> seen;
  std::deque<Touch> later;
  while (!p.queued.empty()) {
    Touch e = p.queued.front();
    p.queued.pop_front();
    if (std::find(seen.begin(), seen.end(), e.fingerId) != seen.end()) {
      later.push_back(e);
      continue;
    }
    seen.push_back(e.fingerId);
    Touch* down = FindFinger(p.current, e.fingerId);
    if (e.phase == TouchPhase::Began) {
      if (!down) {
        if (!p.multiTouchEnabled && !p.current.empty()) continue;
        p.current.push_back(e);
      } else {
        *down = e;
      }
      continue;
    }
    if (!down) continue;
    if (e.phase == TouchPhase::Stationary) continue;
    down->deltaPosition = Vector2(e.position.x - down->position.x, e.position.y - down->position.y);
    down->position = e.position;
    down->phase = e.phase;
  }
  p.queued = std::move(later);
}

}  // namespace engine
