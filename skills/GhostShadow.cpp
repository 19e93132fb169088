/*
 * Spawns copies of the model as separate objects and fades each in its own coroutine. Update
 * decides when to spawn, from a one-time request or a timer, StartGhost builds the copy and Fade
 * colours and removes it. The list of living ghosts is shared: StartGhost adds, Fade erases, and
 * OnDestroy clears what is left.
 */
#include "skills/GhostShadow.h"

#include <algorithm>

#include "engine/physics/Mesh.h"
#include "engine/physics/MeshFilter.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::Skills {

void GhostShadow::Awake() {
  mrenderer = GetComponentInChildren<engine::Renderer>(true);
  name_ = gameObject() ? gameObject()->name() : std::string();
  mghostShader = kShader;
}

// Play(false) only clears isPlay, which ends running fades at their next check; a request already
// pending stays set.
void GhostShadow::Play(bool b) {
  if (b) PlayEffect = true;
  isPlay = b;
}

void GhostShadow::Update() {
  if (PlayEffect) {
    StartGhost();
    PlayEffect = false;
  }
  if (!mautoBakeShadow) return;
  mtime += engine::Time::deltaTime();
  // The test for above 0 also guards the division. At 6 per second the interval is about 0.167 s,
  // and at most one timed ghost is made per frame.
  if (mshadowNumPerSecond > 0 && mtime > 1.0f / static_cast<float>(mshadowNumPerSecond)) {
    mtime = 0;
    StartGhost();
  }
}

void GhostShadow::StartGhost() {
  engine::Transform* me = transform();
  if (!me) return;
  auto ghost = engine::GameObject::Create(name_ + "_Ghost");
  engine::Transform* t = ghost->transform();
  t->set_position(me->position());
  const engine::Vector3 e = me->eulerAngles();
  t->set_eulerAngles({-90, e.y, e.z});
  t->set_localScale(me->localScale());
  auto renderer = ghost->AddComponent<engine::Renderer>();
  auto filter = ghost->AddComponent<engine::MeshFilter>();
  auto mesh = engine::New<engine::Mesh>();
  // Each ghost gets its own material, so fading one does not tint the others or the model.
  auto material = engine::New<engine::Material>(mghostShader);
  if (mrenderer) {
    if (auto source = mrenderer->sharedMaterial()) material->SetTexture("_MainTex", source->GetTexture("_MainTex"));
    if (auto pose = mrenderer->GetComponent<engine::MeshFilter>(); pose && pose->mesh()) {
      mesh->vertices = pose->mesh()->vertices;
      mesh->triangles = pose->mesh()->triangles;
    }
  }
  filter->set_mesh(mesh);
  renderer->set_sharedMaterial(material);
  ghosts_.push_back(ghost);
  StartCoroutine(Fade(engine::Ref<GhostShadow>(this), ghost));
}

engine::Routine GhostShadow::Fade(engine::Ref<GhostShadow> self, engine::Ref<engine::GameObject> ghost) {
  float t = 0;
  // A duration of 0 or less skips the loop, so the division by it is never reached.
  while (self && ghost && t < self->mduration && self->isPlay) {
    t += engine::Time::fixedDeltaTime() * engine::Time::timeScale();
    if (auto r = ghost->GetComponent<engine::Renderer>(); r && r->sharedMaterial())
      r->sharedMaterial()->SetColor("_Color",
                                    engine::Color::Lerp(self->mstartColor, self->mendColor, t / self->mduration));
    co_yield engine::WaitForFixedUpdate{};
  }
  if (ghost) engine::DestroyImmediate(ghost);
  if (self) std::erase(self->ghosts_, ghost);
}

void GhostShadow::OnDestroy() {
  // The fades stop with the component; the after-images they would have
  // removed go with it.
  StopAllCoroutines();
  // Moved to a local list first, so the loop does not depend on the member while objects are
  // destroyed.
  auto ghosts = std::move(ghosts_);
  ghosts_.clear();
  for (auto& g : ghosts)
    if (g) engine::DestroyImmediate(g);
}

}  // namespace OmbrelClient::Skills
