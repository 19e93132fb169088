/*
 * Registers the sensing, vehicle and obstacle behaviours with the engine's type registry, giving
 * each a text name, a base class and, for some, named fields bound to members.
 */
#include "ai/DetectableObjectCreator.h"
#include "ai/MultiObstacleHelper.h"
#include "ai/NavgationMeshObstacle.h"
#include "ai/MobaRadar.h"
#include "ai/MobaVehicle.h"
#include "ai/Registration.h"
#include "engine/base/TypeRegistry.h"

namespace OmbrelClient {

void RegisterAiSenseTypes() {
  using engine::TypeRegistry;
  // The text name is independent of the C++ namespace: this class lives in AI but is registered
  // under Character.
  TypeRegistry::Class<AI::MobaRadar, engine::Behaviour>("OmbrelClient.Character.MobaRadar");
  TypeRegistry::Class<AI::MobaTickedVehicle, engine::Behaviour>("OmbrelClient.Character.MobaTickedVehicle")
      .Field("isUpdate", &AI::MobaTickedVehicle::isUpdate)
      .Field("_traceAdjustments", &AI::MobaTickedVehicle::_traceAdjustments);
  // Names MobaTickedVehicle as its base, where isUpdate and _traceAdjustments are registered, and
  // adds no fields here.
  TypeRegistry::Class<AI::MobaVehicle, AI::MobaTickedVehicle>("OmbrelClient.Character.MobaVehicle");
  TypeRegistry::Class<AI::DetectableObjectCreator, engine::Behaviour>("OmbrelClient.Character.DetectableObjectCreator");
  // The scene's navigation obstacles.
  using Character::MultiObstacleHelper, Character::NavgationMeshObstacle;
  TypeRegistry::Class<NavgationMeshObstacle, engine::Behaviour>("OmbrelClient.Character.NavgationMeshObstacle")
      .Field("isAutoCreate", &NavgationMeshObstacle::isAutoCreate);
  // Field names are plain strings, so renaming a member does not rename its registered field.
  TypeRegistry::Class<MultiObstacleHelper, engine::Behaviour>("OmbrelClient.Character.MultiObstacleHelper")
      .Field("axis", &MultiObstacleHelper::axis)
      .Field("Interval", &MultiObstacleHelper::Interval)
      .Field("Num", &MultiObstacleHelper::Num)
      .Field("sub_obstacle_name", &MultiObstacleHelper::sub_obstacle_name);
}

}  // namespace OmbrelClient
