// The small render tools of effect templates: fixed and UI-relative render
// queues, periodic replay, unscaled simulation and feet snapping.
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "scene_control/RenderQueue.h"
#include "scene_control/RenderQueueModifier.h"
#include "scene_control/ReplayEffect.h"
#include "scene_control/SimulateParticle.h"
#include "scene_control/Snap2Feet.h"
#include "units/Entity.h"

void RenderQueue::Awake() {
  // Collected once, so a system added or activated later keeps the queue it came with.
  particles = gameObject()->GetComponentsInChildren<engine::ParticleSystem>(false);
  for (auto& ps : particles) {
    if (!ps) continue;
    auto r = ps->gameObject()->GetComponent<engine::Renderer>();
    if (auto m = r ? r->material() : engine::Ref<engine::Material>()) m->renderQueue = renderQueue;
  }
}

void RenderQueueModifier::Start() { _renderers = gameObject()->GetComponentsInChildren<engine::Renderer>(false); }

void RenderQueueModifier::FixedUpdate() {
  if (!mtarget || !mtarget->panel()) return;  // no draw call without a panel
  // With the draw call at 3000, FRONT gives 3001 and BACK 2999.
  const int32_t q = mtarget->drawCallRenderQueue() + (mtype == RenderType::FRONT ? 1 : -1);
  // Materials are written only when q moves, so a queue set on them by other code in between stays
  // until then.
  if (q == _lastQueue) return;
  _lastQueue = q;
  for (auto& r : _renderers) {
    if (auto m = r ? r->material() : engine::Ref<engine::Material>()) m->renderQueue = q;
  }
}

void ReplayEffect::Awake() { particles = gameObject()->GetComponentsInChildren<engine::ParticleSystem>(false); }

// Enabling restarts the wait, so a full replayTime passes before the first replay.
void ReplayEffect::OnEnable() { lastTime = engine::Time::time(); }

void ReplayEffect::Update() {
  const float now = engine::Time::time();
  // The overshoot is not made up: with replayTime 1, a replay at 1.03 s makes the next one due
  // after 2.03 s.
  if (now - lastTime <= replayTime) return;
  lastTime = now;
  for (auto& ps : particles) {
    if (ps) ps->Play();
  }
}

void SimulateParticle::Update() {
  // The last argument keeps the current state instead of restarting, so each frame adds its
  // unscaled delta.
  if (p) p->Simulate(engine::Time::unscaledDeltaTime(), true, false);
}

void Snap2Feet::Update() {
  // x and z are overwritten too, which keeps the object on its parent's vertical axis.
  if (host) transform()->set_localPosition(engine::Vector3(0, host->GetFeetHeight(), 0));
}
