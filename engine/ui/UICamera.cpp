/*
 * Enabled cameras register in a per-engine list, and the first active one processes the frame's
 * touches. Each moving, starting or ending touch is hit-tested at its present position, while a
 * map by finger remembers the object it went down on. Drag and release messages go to that
 * remembered object, and a click also needs the release to hit it. The current touch and hovered
 * object are set before messages go out and cleared once the touches are handled.
 */
#include "engine/ui/UICamera.h"

#include <algorithm>
#include <map>

#include "engine/base/EngineContext.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {
// A finger that is down: the object it went down on.
struct Press {
  Ref<GameObject> pressed;
};

struct CameraPart : EngineContext::Part {
  std::vector<Ref<UICamera>> cameras;  // enabled, in the order they were enabled
  Ref<GameObject> selected;
  Ref<GameObject> hovered;
  int32_t currentTouch = -100;
  std::map<int32_t, Press> presses;
};
CameraPart& P() { return EngineContext::Of<CameraPart>("UICamera"); }

// Sends a message to the object's components, unless the object went away.
void Notify(const Ref<GameObject>& go, const char* message, const Variant* arg = nullptr) {
  if (!go) return;
  if (arg) go->SendMessage(message, *arg);
  else go->SendMessage(message);
}
}  // namespace

void UICamera::OnEnable() {
  auto& list = P().cameras;
  Ref<UICamera> self(this);
  // Re-enabling must not list a camera twice, and its place here decides which one is main.
  if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
}

void UICamera::OnDisable() {
  // Without a current engine there is no list to leave.
  auto* p = EngineContext::Current() ? &P() : nullptr;
  if (!p) return;
  std::erase(p->cameras, Ref<UICamera>(this));
}

Ref<UICamera> UICamera::mainCamera() {
  for (auto& c : P().cameras)
    if (c && c->isActiveAndEnabled()) return c;
  return Ref<UICamera>();
}

Vector3 UICamera::ScreenToWorldPoint(Vector2 s) const {
  // On an 800 by 600 screen, (500, 300) becomes local (100, 0, 0).
  Vector3 local(s.x - Screen::width() * 0.5f, s.y - Screen::height() * 0.5f, 0.0f);
  return transform()->TransformPoint(local);
}

Ref<GameObject> UICamera::Raycast(Vector2 screenPoint) {
  auto cam = mainCamera();
  if (!cam) return Ref<GameObject>();
  const Vector3 world = cam->ScreenToWorldPoint(screenPoint);
  Ref<UIWidget> best;
  int32_t bestPanel = 0;
  for (auto& w : FindObjectsOfType<UIWidget>()) {
    if (!w->raycastTarget || !w->isActiveAndEnabled() || !w->Contains(world)) continue;
    auto panel = w->panel();
    // A widget without a panel ranks at depth 0, so it beats widgets in a panel at -1.
    const int32_t pd = panel ? panel->depth : 0;
    // Later widgets win ties: the one made last draws on top.
    if (!best || pd > bestPanel || (pd == bestPanel && w->depth >= best->depth)) {
      best = w;
      bestPanel = pd;
    }
  }
  return best ? best->gameObjectRef() : Ref<GameObject>();
}

void UICamera::Update() {
  // Other cameras stop here; otherwise each would deliver the same touches again.
  if (!useTouch || mainCamera() != Ref<UICamera>(this)) return;
  auto& p = P();
  for (const Touch& t : Input::touches()) {
    if (t.phase == TouchPhase::Stationary) continue;
    p.currentTouch = t.fingerId;
    p.hovered = Raycast(t.position);
    if (t.phase == TouchPhase::Began) {
      // A miss is stored too, with a null object, so later moves and the release find an entry but
      // notify nobody.
      p.presses[t.fingerId] = Press{p.hovered};
      p.selected = p.hovered;
      Variant down(true);
      Notify(p.hovered, "OnPress", &down);
    } else if (t.phase == TouchPhase::Moved) {
      auto it = p.presses.find(t.fingerId);
      if (it != p.presses.end()) {
        Variant delta(t.deltaPosition);
        Notify(it->second.pressed, "OnDrag", &delta);
      }
    } else {  // Ended or Canceled
      auto it = p.presses.find(t.fingerId);
      if (it == p.presses.end()) continue;
      Ref<GameObject> pressed = it->second.pressed;
      // Erased before the messages, so handlers asking isPressingUI no longer count this finger.
      p.presses.erase(it);
      Variant up(false);
      Notify(pressed, "OnPress", &up);
      // A cancelled touch gets the release but no click.
      if (t.phase == TouchPhase::Ended && pressed && p.hovered == pressed) Notify(pressed, "OnClick");
    }
  }
  p.currentTouch = -100;
  p.hovered.reset();
}

Ref<GameObject> UICamera::selectedObject() { return P().selected; }
void UICamera::set_selectedObject(const Ref<GameObject>& go) { P().selected = go; }
Ref<GameObject> UICamera::hoveredObject() { return P().hovered; }
int32_t UICamera::currentTouchID() { return P().currentTouch; }

bool UICamera::isPressingUI() {
  for (auto& [id, press] : P().presses)
    if (press.pressed) return true;
  return false;
}

}  // namespace engine
