/*
 * Describes the folder's behaviours to the type registry: each statement ties a dotted name to a
 * C++ class and its base, then binds field names to member pointers. The statements do not depend
 * on one another, and nothing is kept here between them. The names are plain strings that the
 * compiler does not compare with the classes, so renaming a class or member in C++ leaves its
 * registered name as it was. State that a behaviour builds for itself while running, such as the
 * particle lists of the render tools, is left out of the chains.
 */
#include "scene_control/Registration.h"

#include "engine/anim/Animator.h"
#include "engine/base/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "scene_control/BattleCameraMgr.h"
#include "scene_control/CameraParams.h"
#include "scene_control/CameraRoot.h"
#include "scene_control/CameraTransparent.h"
#include "scene_control/FollowCamera.h"
#include "scene_control/EffectSpeedItem.h"
#include "scene_control/EffectSpeedWrapper.h"
#include "scene_control/ParticleAdapter.h"
#include "scene_control/ModelMarkers.h"
#include "scene_control/PreViewTool.h"
#include "scene_control/RenderQueue.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "scene_control/RenderQueueModifier.h"
#include "scene_control/ReplayEffect.h"
#include "scene_control/SetParticleColors.h"
#include "scene_control/SimulateParticle.h"
#include "scene_control/Snap2Feet.h"
#include "engine/ui/UIWidget.h"
#include "units/Entity.h"

namespace OmbrelClient {

// The behaviours that scene and effect templates carry.
void RegisterSceneControlTypes() {
  using engine::TypeRegistry;
  // The field's type is taken from the member pointer, so changing a member's type in its header
  // changes the binding without an edit here.
  TypeRegistry::Class<Battle::CameraRoot, engine::Behaviour>("OmbrelClient.Battle.CameraRoot")
      .Field("battleCameraRoot", &Battle::CameraRoot::battleCameraRoot);
  // The chain is written outside the class, so the members it names have to be accessible from
  // this function; making one private stops the build here.
  TypeRegistry::Class<Battle::BattleCameraMgr, engine::Behaviour>("OmbrelClient.Battle.BattleCameraMgr")
      .Field("defaultDropValue", &Battle::BattleCameraMgr::defaultDropValue)
      .Field("mcamera", &Battle::BattleCameraMgr::mcamera)
      .Field("mcameraRoot", &Battle::BattleCameraMgr::mcameraRoot)
      .Field("mzoomNode", &Battle::BattleCameraMgr::mzoomNode)
      .Field("mshakeNode", &Battle::BattleCameraMgr::mshakeNode)
      .Field("mroleObj", &Battle::BattleCameraMgr::mroleObj)
      .Field("mfMaxZ", &Battle::BattleCameraMgr::mfMaxZ)
      .Field("mfMinZ", &Battle::BattleCameraMgr::mfMinZ)
      .Field("mfMaxX", &Battle::BattleCameraMgr::mfMaxX)
      .Field("mfMinX", &Battle::BattleCameraMgr::mfMinX)
      .Field("springRange", &Battle::BattleCameraMgr::springRange)
      .Field("springSpeed", &Battle::BattleCameraMgr::springSpeed)
      .Field("fingerMoveScale", &Battle::BattleCameraMgr::fingerMoveScale)
      .Field("CanSpring", &Battle::BattleCameraMgr::CanSpring)
      .Field("mlistenerTrans", &Battle::BattleCameraMgr::mlistenerTrans);
  TypeRegistry::Class<Battle::CameraTransparent, engine::Behaviour>("OmbrelClient.Battle.CameraTransparent")
      .Field("isActive", &Battle::CameraTransparent::isActive)
      .Field("isDebug", &Battle::CameraTransparent::isDebug)
      .Field("cameraPoint", &Battle::CameraTransparent::cameraPoint);
  // This class and the next live outside OmbrelClient, and their registered prefix follows their
  // own namespace.
  TypeRegistry::Class<ZozaZador::Navgation::CameraParams, engine::Behaviour>("ZozaZador.Navgation.CameraParams")
      .Field("alwaysFocusRole", &ZozaZador::Navgation::CameraParams::alwaysFocusRole)
      .Field("isFree", &ZozaZador::Navgation::CameraParams::isFree)
      .Field("cameraFov", &ZozaZador::Navgation::CameraParams::cameraFov)
      .Field("rangeX", &ZozaZador::Navgation::CameraParams::rangeX)
      .Field("rangeZ", &ZozaZador::Navgation::CameraParams::rangeZ);
  TypeRegistry::Class<ZozaZador::Navgation::FollowCamera, engine::Behaviour>("ZozaZador.Navgation.FollowCamera")
      .Field("relativePosition", &ZozaZador::Navgation::FollowCamera::relativePosition)
      .Field("relativeRotation", &ZozaZador::Navgation::FollowCamera::relativeRotation);
  TypeRegistry::Class<OmbrelTools::EffectSpeedItem, engine::Behaviour>("OmbrelTools.EffectSpeedItem")
      .Field("speedType", &OmbrelTools::EffectSpeedItem::speedType)
      .Field("item", &OmbrelTools::EffectSpeedItem::item)
      .Field("animator", &OmbrelTools::EffectSpeedItem::animator);
  TypeRegistry::Class<OmbrelTools::EffectSpeedWrapper, engine::Behaviour>("OmbrelTools.EffectSpeedWrapper")
      .Field("items", &OmbrelTools::EffectSpeedWrapper::items);
  TypeRegistry::Class<ParticleAdapter, engine::Behaviour>("ParticleAdapter").Field("rd", &ParticleAdapter::rd);
  // Asking for the colour type that is already current changes nothing, so the starting value of
  // currentColorType decides whether the first request has an effect.
  TypeRegistry::Class<SetParticleColors, engine::Behaviour>("SetParticleColors")
      .Field("Renderers", &SetParticleColors::Renderers)
      .Field("currentColorType", &SetParticleColors::currentColorType);
  // The particle list is not bound because Awake replaces it with what it finds below the object.
  TypeRegistry::Class<RenderQueue, engine::Behaviour>("RenderQueue").Field("renderQueue", &RenderQueue::renderQueue);
  // The header only forward-declares the widget class; the UIWidget.h include above gives the
  // complete type behind mtarget. The renderer list is collected in Start and the last queue is a
  // run-time cache, so neither is bound.
  TypeRegistry::Class<RenderQueueModifier, engine::Behaviour>("RenderQueueModifier")
      .Field("mtarget", &RenderQueueModifier::mtarget)
      .Field("mtype", &RenderQueueModifier::mtype);
  // Only the interval is bound, since Awake fills the particle list and OnEnable sets lastTime.
  TypeRegistry::Class<ReplayEffect, engine::Behaviour>("ReplayEffect").Field("replayTime", &ReplayEffect::replayTime);
  TypeRegistry::Class<SimulateParticle, engine::Behaviour>("SimulateParticle").Field("p", &SimulateParticle::p);
  // The host may stay empty, in which case Update leaves the object's position alone.
  TypeRegistry::Class<Snap2Feet, engine::Behaviour>("Snap2Feet").Field("host", &Snap2Feet::host);
  // An Owner bound here takes precedence, as Start searches only when the reference is empty. The
  // coroutine manager is created by the constructor and needs no entry.
  TypeRegistry::Class<OmbrelTools::PreViewTool, engine::Behaviour>("OmbrelTools.PreViewTool")
      .Field("Owner", &OmbrelTools::PreViewTool::Owner)
      .Field("BossUIPosition", &OmbrelTools::PreViewTool::BossUIPosition);
  TypeRegistry::Class<OmbrelTools::BoneAnchor, engine::Behaviour>("OmbrelTools.BoneAnchor")
      .Field("anchor_bone", &OmbrelTools::BoneAnchor::anchor_bone);
  // The names mrender and mrenders differ by one letter but are separate members, so each string
  // has to stay with its own pointer.
  TypeRegistry::Class<MorphModel, engine::Behaviour>("MorphModel")
      .Field("bones", &MorphModel::bones)
      .Field("mrender", &MorphModel::mrender)
      .Field("mrenders", &MorphModel::mrenders);
  TypeRegistry::Class<ShaderReset, engine::Behaviour>("ShaderReset")
      .Field("thisMaterial", &ShaderReset::thisMaterial)
      .Field("shaders", &ShaderReset::shaders);
  // No fields are bound for this class and the next, yet the entry still links the name to the
  // class and its base.
  TypeRegistry::Class<StaticBatching, engine::Behaviour>("StaticBatching");
  TypeRegistry::Class<Obstacles, engine::Behaviour>("Obstacles");
}

}  // namespace OmbrelClient
