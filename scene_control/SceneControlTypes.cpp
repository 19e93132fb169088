#include "scene_control/Registration.h"

#include "engine/anim/Animator.h"
#include "engine/base/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "scene_control/CameraRoot.h"
#include "scene_control/EffectSpeedItem.h"
#include "scene_control/EffectSpeedWrapper.h"
#include "scene_control/ParticleAdapter.h"

namespace OmbrelClient {

// The behaviours that scene and effect templates carry.
void RegisterSceneControlTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Class<Battle::CameraRoot, engine::Behaviour>("OmbrelClient.Battle.CameraRoot")
      .Field("battleCameraRoot", &Battle::CameraRoot::battleCameraRoot);
  TypeRegistry::Class<OmbrelTools::EffectSpeedItem, engine::Behaviour>("OmbrelTools.EffectSpeedItem")
      .Field("speedType", &OmbrelTools::EffectSpeedItem::speedType)
      .Field("item", &OmbrelTools::EffectSpeedItem::item)
      .Field("animator", &OmbrelTools::EffectSpeedItem::animator);
  TypeRegistry::Class<OmbrelTools::EffectSpeedWrapper, engine::Behaviour>("OmbrelTools.EffectSpeedWrapper")
      .Field("items", &OmbrelTools::EffectSpeedWrapper::items);
  TypeRegistry::Class<ParticleAdapter, engine::Behaviour>("ParticleAdapter").Field("rd", &ParticleAdapter::rd);
}

}  // namespace OmbrelClient
