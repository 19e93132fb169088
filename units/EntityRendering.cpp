// The unit's rendering delegations: each forwards to the unit's render
// manager and does nothing without one.
#include "units/CharacterEffect.h"
#include "units/Entity.h"
#include "units/RenderManager.h"

namespace OmbrelClient::Character {

// HideSelf and ShowSelf are a pair: the first hides the model and the second calls RevertModel to
// undo it.
void Entity::HideSelf() {
  if (surface) surface->HideModel();
}

void Entity::ShowSelf() {
  if (surface) surface->RevertModel();
}

void Entity::SetMaterial(MaterialType type) {
  if (surface) surface->SetMaterial(type);
}

void Entity::EnableAllRenders(bool b) {
  if (surface) surface->EnableAllRenders(b);
}

void Entity::RevertShader() {
  if (surface) surface->RevertShader();
}

void Entity::ShowPetrifaction() {
  if (surface) surface->ShowPetrifaction();
}

void Entity::SetParticlesVisible(bool b) {
  if (surface) surface->SetParticlesVisible(b);
}

void Entity::Dissolve(float time) {
  if (surface) surface->Dissolve(time);
}

// The flag is stored before the surface check, so the mark is remembered even when there is
// nothing to draw it on yet.
void Entity::MarkAsTarget(bool isTarget) {
  markedAsTarget = isTarget;
  if (!surface) return;
  if (isTarget) surface->MarkAsTarget();
  else surface->ClearTarget();
}

// Keeps its own flag beside the target mark, so clearing one leaves the other's flag as it was.
void Entity::MarkAsMainPlayer(bool isMain) {
  markedAsMainPlayer = isMain;
  if (!surface) return;
  if (isMain) surface->MarkAsMainPlayer();
  else surface->ClearMainPlayer();
}

}  // namespace OmbrelClient::Character
