/*
 * Registers the battle classes with the engine's type registry, each under a fixed text name and,
 * where it has one, with its base class. Fields tie a text name to a member, and messages tie a
 * name to a method that can then be called by that name. The texts are separate from the C++
 * identifiers: renaming a member or method leaves them as they are, and changing a text breaks
 * whatever looks it up. Within the function, a base that is registered here comes before the
 * classes derived from it.
 */
#include "battle/BattleInfo.h"
#include "battle/CameraControlInfo.h"
#include "battle/ColliderTester.h"
#include "battle/GameManager.h"
#include "battle/GuideSpawner.h"
#include "battle/HitDetector.h"
#include "battle/HitGroup.h"
#include "battle/HitObj.h"
#include "battle/HitShapeTesters.h"
#include "battle/MapInfo.h"
#include "battle/MapPoints.h"
#include "battle/MapRuler.h"
#include "battle/PostMist.h"
#include "battle/PostMist2.h"
#include "battle/PostMist3.h"
#include "battle/Registration.h"
#include "battle/UseLight.h"
#include "engine/base/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace OmbrelClient::Battle {

// The battle records that serialised forms and dumps name.
void RegisterBattleTypes() {
  using engine::TypeRegistry;
  // Only the name is registered; no field of the record can be reached through the registry.
  TypeRegistry::Class<BattleInfo>("OmbrelClient.Battle.BattleInfo");
  // The scene data of a battle scene's map points.
  TypeRegistry::Class<MapInfo>("OmbrelClient.Battle.MapInfo")
      .Field("mapName", &MapInfo::mapName)
      .Field("mapPosition", &MapInfo::mapPosition)
      .Field("mapRotation", &MapInfo::mapRotation)
      .Field("mapScale", &MapInfo::mapScale);
  using C = CameraControlInfo;
  // The JJC limits, spring values and finger scales are fields of their own beside the general
  // ones, so a change to one set does not reach the other.
  TypeRegistry::Class<C>("OmbrelClient.Battle.CameraControlInfo")
      .Field("xMax", &C::xMax)
      .Field("xMin", &C::xMin)
      .Field("zMax", &C::zMax)
      .Field("zMin", &C::zMin)
      .Field("xJJCMax", &C::xJJCMax)
      .Field("xJJCMin", &C::xJJCMin)
      .Field("yJJCMax", &C::yJJCMax)
      .Field("yJJCMin", &C::yJJCMin)
      .Field("springRange", &C::springRange)
      .Field("springJJCRange", &C::springJJCRange)
      .Field("springJJCSpeed", &C::springJJCSpeed)
      .Field("springSpeed", &C::springSpeed)
      .Field("fingerMoveScale", &C::fingerMoveScale)
      .Field("fingerJJCMoveScale", &C::fingerJJCMoveScale)
      .Field("CanSpring", &C::CanSpring)
      .Field("CanJJCSpring", &C::CanJJCSpring);
  using M = MapPoints;
  // The second template argument names the base class. The points, camera settings and display
  // switches are listed as fields because they are scene data, so a member missing from this list
  // would not be filled by name.
  TypeRegistry::Class<M, engine::Behaviour>("OmbrelClient.Battle.MapPoints")
      .Field("mapInfos", &M::mapInfos)
      .Field("_CameraControlInfo", &M::_CameraControlInfo)
      .Field("mapMeshList", &M::mapMeshList)
      .Field("cameraPointsList", &M::cameraPointsList)
      .Field("blSpawnPointsList", &M::blSpawnPointsList)
      .Field("lmSpawnPointsList", &M::lmSpawnPointsList)
      .Field("neSpawnPointsList", &M::neSpawnPointsList)
      .Field("lmGuidePointsList", &M::lmGuidePointsList)
      .Field("blGuidePointsList", &M::blGuidePointsList)
      .Field("characterPointsList", &M::characterPointsList)
      .Field("levelPointsList", &M::levelPointsList)
      .Field("JJCPointsList", &M::JJCPointsList)
      .Field("victoryPointsList", &M::victoryPointsList)
      .Field("isShowPosition", &M::isShowPosition)
      .Field("showEnabledOnly", &M::showEnabledOnly)
      .Field("TestCamera", &M::TestCamera)
      .Field("TXObjects", &M::TXObjects)
      .Field("_chapterItemsObject", &M::_chapterItemsObject);
  TypeRegistry::Class<UseLight, engine::Behaviour>("OmbrelClient.Battle.UseLight");
  // The hit classes live in the global namespace, so their registered names have no
  // OmbrelClient.Battle prefix, unlike those of the spawners.
  TypeRegistry::Class<::HitDetector, MobaMono>("HitDetector");
  // The hit volumes: the unit model's named messages reach the hit objects,
  // the engine's trigger contacts the collider tester.
  TypeRegistry::Class<::HitObj, MobaMono>("HitObj")
      .Field("lastHitBy", &::HitObj::lastHitBy)
      .Message("onInstantiated", &::HitObj::onInstantiated)
      .Message("onDestroy", &::HitObj::onDestroy);
  TypeRegistry::Class<::HitGroup, MobaMono>("HitGroup").Field("_hitDetector", &::HitGroup::_hitDetector);
  // Both references are declared on the base tester; the shape testers below add only their own
  // measurements.
  TypeRegistry::Class<::HitTester, MobaMono>("HitTester")
      .Field("_hitGroup", &::HitTester::_hitGroup)
      .Field("_hitDetector", &::HitTester::_hitDetector);
  // Has no fields of its own. It is registered because the radius, rectangle, sphere and polygon
  // testers name it as their base.
  TypeRegistry::Class<::InOutTester, ::HitTester>("InOutTester");
  // The text is "radius" while the member is radius_. Data uses the name without the underscore,
  // and the same holds for the other shape testers.
  TypeRegistry::Class<::RadiusTester, ::InOutTester>("RadiusTester").Field("radius", &::RadiusTester::radius_);
  TypeRegistry::Class<::RectTester, ::InOutTester>("RectTester")
      .Field("halfWidth", &::RectTester::halfWidth_)
      .Field("halfHeight", &::RectTester::halfHeight_);
  TypeRegistry::Class<::SphereTester, ::InOutTester>("SphereTester").Field("radius", &::SphereTester::radius_);
  // The dots of a polygon are components of their own, each with a link to the next one, and
  // PolyTester holds the collection.
  TypeRegistry::Class<::PolyTesterDot, MobaMono>("PolyTesterDot").Field("nextDot", &::PolyTesterDot::nextDot_);
  TypeRegistry::Class<::PolyTester, ::InOutTester>("PolyTester").Field("dots", &::PolyTester::dots_);
  // Derives straight from HitTester and not from InOutTester: it learns of contacts from the two
  // trigger messages and has no shape measurements to register.
  TypeRegistry::Class<::ColliderTester, ::HitTester>("ColliderTester")
      .Message("OnTriggerEnter", [](::ColliderTester& t, const engine::Variant& arg) {
        // The message argument arrives as a Variant and is unpacked as a collider reference, so a
        // sender must pass exactly that type. The lambda also bridges the names: the engine says
        // OnTriggerEnter, the method is OnContactEnter.
        t.OnContactEnter(arg.as<engine::Ref<engine::Collider>>());
      })
      .Message("OnTriggerExit", [](::ColliderTester& t, const engine::Variant& arg) {
        t.OnContactExit(arg.as<engine::Ref<engine::Collider>>());
      });
  TypeRegistry::Class<GameManager, engine::Behaviour>("OmbrelClient.Battle.GameManager");
  // The spawners; the victory check and the round's delayed spawn are timed calls by name.
  TypeRegistry::Class<Spawner, MobaMono>("OmbrelClient.Battle.Spawner");
  TypeRegistry::Class<BaseSpawner, Spawner>("OmbrelClient.Battle.BaseSpawner");
  // The timed calls find these two methods by text. If a method is renamed, the text here and the
  // one given to the timer must still agree, which the compiler cannot check.
  TypeRegistry::Class<GameSpawner, BaseSpawner>("OmbrelClient.Battle.GameSpawner")
      .Message("CheckVictory", &GameSpawner::CheckVictory)
      .Message("DelaySpawnRound", &GameSpawner::DelaySpawnRound);
  // Names GameSpawner as its base, one step further down the chain from Spawner through
  // BaseSpawner.
  TypeRegistry::Class<GuideSpawner, GameSpawner>("OmbrelClient.Battle.GuideSpawner");
  // The fog of war: the ground's ruler (scene data), the panels and the camera effect.
  TypeRegistry::Class<::MapRuler, engine::Behaviour>("MapRuler")
      .Field("left", &::MapRuler::left)
      .Field("right", &::MapRuler::right)
      .Field("bottom", &::MapRuler::bottom)
      .Field("top", &::MapRuler::top)
      .Field("width", &::MapRuler::width)
      .Field("height", &::MapRuler::height);
  // This class is global and registered without a prefix, whereas PostMist and PostMist2 carry the
  // namespace in their names; a lookup has to use the exact form.
  TypeRegistry::Class<::PostMist3, engine::Behaviour>("PostMist3");
  TypeRegistry::Class<PostMist, engine::Behaviour>("OmbrelClient.Battle.PostMist");
  TypeRegistry::Class<PostMist2, engine::Behaviour>("OmbrelClient.Battle.PostMist2");
  TypeRegistry::Class<Mist2Adapter, engine::Behaviour>("OmbrelClient.Battle.Mist2Adapter");
}

}  // namespace OmbrelClient::Battle
