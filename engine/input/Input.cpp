/*
 * Turns injected touch and mouse events into one input state per frame. The inject calls only
 * append to two queues; BeginFrame takes from them and updates the current touches and button
 * flags, which the touch and button getters read. An event is therefore visible after the next
 * BeginFrame at the earliest. Touches and mouse buttons have separate queues, so their order
 * relative to each other is not kept.
 */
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
  struct MouseEvent {
    int32_t button;
    bool down;
    Vector2 position;
  };
  std::deque<MouseEvent> mouseQueued;
  // held lasts from press to release; pressed and released are cleared by every BeginFrame.
  bool held[3] = {}, pressed[3] = {}, released[3] = {};
  Vector2 mousePosition;
};
InputPart& P() { return EngineContext::Of<InputPart>("Input"); }

// The pointer goes into the vector, so it is valid only until the list grows or shrinks.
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

// The range check here lets ApplyMouseEvents index its three-element arrays without another one.
void Input::InjectMouse(int32_t button, bool down, Vector2 position) {
  if (button < 0 || button > 2) throw ArgumentOutOfRangeException("Invalid mouse button index: " + std::to_string(button));
  P().mouseQueued.push_back({button, down, position});
}

bool Input::GetMouseButtonDown(int32_t button) { return button >= 0 && button <= 2 && P().pressed[button]; }
bool Input::GetMouseButton(int32_t button) { return button >= 0 && button <= 2 && P().held[button]; }
bool Input::GetMouseButtonUp(int32_t button) { return button >= 0 && button <= 2 && P().released[button]; }
Vector3 Input::mousePosition() { return Vector3(P().mousePosition.x, P().mousePosition.y, 0); }

namespace {
// One queued event per button this frame; a button's later events wait.
void ApplyMouseEvents(InputPart& p) {
  for (int b = 0; b < 3; ++b) p.pressed[b] = p.released[b] = false;
  bool seen[3] = {};
  std::deque<InputPart::MouseEvent> later;
  while (!p.mouseQueued.empty()) {
    auto e = p.mouseQueued.front();
    p.mouseQueued.pop_front();
    // A press and a release queued together for a button that is up take two frames: pressed is
    // set in the first, released in the second.
    if (seen[e.button]) {
      later.push_back(e);
      continue;
    }
    seen[e.button] = true;
    p.mousePosition = e.position;
    // The event has already moved the pointer and used up this button's turn for the frame.
    if (e.down == p.held[e.button]) continue;  // already in that state
    p.held[e.button] = e.down;
    (e.down ? p.pressed : p.released)[e.button] = true;
  }
  p.mouseQueued = std::move(later);
}
}  // namespace

void Input::BeginFrame() {
  auto& p = P();
  // Ended and Canceled touches are dropped here, not when the event arrives, so they can be read
  // for one whole frame.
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
        // The refused finger does not enter the list, so the Moved and Ended that follow its press
        // are ignored too.
        if (!p.multiTouchEnabled && !p.current.empty()) continue;
        p.current.push_back(e);
      } else {
        *down = e;
      }
      continue;
    }
    if (!down) continue;
    if (e.phase == TouchPhase::Stationary) continue;
    // Taken before position is overwritten: moving from (10, 10) to (13, 14) gives (3, 4).
    down->deltaPosition = Vector2(e.position.x - down->position.x, e.position.y - down->position.y);
    down->position = e.position;
    down->phase = e.phase;
  }
  p.queued = std::move(later);
  ApplyMouseEvents(p);
}

}  // namespace engine
