#include "battle/BattleInfo.h"
#include "battle/CameraControlInfo.h"
#include "battle/GameManager.h"
#include "battle/GuideSpawner.h"
#include "battle/HitDetector.h"
#include "battle/MapInfo.h"
#include "battle/MapPoints.h"
#include "battle/Registration.h"
#include "battle/UseLight.h"
#include "engine/base/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace OmbrelClient::Battle {

// The battle records that serialised forms and dumps name.
void RegisterBattleTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Class<BattleInfo>("OmbrelClient.Battle.BattleInfo");
  // The scene data of a battle scene's map points.
  TypeRegistry::Class<MapInfo>("OmbrelClient.Battle.MapInfo")
      .Field("mapName", &MapInfo::mapName)
      .Field("mapPosition", &MapInfo::mapPosition)
      .Field("mapRotation", &MapInfo::mapRotation)
      .Field("mapScale", &MapInfo::mapScale);
  using C = CameraControlInfo;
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
  TypeRegistry::Class<::HitDetector, MobaMono>("HitDetector");
  TypeRegistry::Class<GameManager, engine::Behaviour>("OmbrelClient.Battle.GameManager");
  // The spawners; the victory check and the round's delayed spawn are timed calls by name.
  TypeRegistry::Class<Spawner, MobaMono>("OmbrelClient.Battle.Spawner");
  TypeRegistry::Class<BaseSpawner, Spawner>("OmbrelClient.Battle.BaseSpawner");
  TypeRegistry::Class<GameSpawner, BaseSpawner>("OmbrelClient.Battle.GameSpawner")
      .Message("CheckVictory", &GameSpawner::CheckVictory)
      .Message("DelaySpawnRound", &GameSpawner::DelaySpawnRound);
  TypeRegistry::Class<GuideSpawner, GameSpawner>("OmbrelClient.Battle.GuideSpawner");
}

}  // namespace OmbrelClient::Battle
