#include "ai/DetectableObjectCreator.h"
#include "ai/MobaRadar.h"
#include "ai/MobaVehicle.h"
#include "ai/Registration.h"
#include "engine/base/TypeRegistry.h"

namespace OmbrelClient {

void RegisterAiSenseTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Class<AI::MobaRadar, engine::Behaviour>("OmbrelClient.Character.MobaRadar");
  TypeRegistry::Class<AI::MobaTickedVehicle, engine::Behaviour>("OmbrelClient.Character.MobaTickedVehicle")
      .Field("isUpdate", &AI::MobaTickedVehicle::isUpdate)
      .Field("_traceAdjustments", &AI::MobaTickedVehicle::_traceAdjustments);
  TypeRegistry::Class<AI::MobaVehicle, AI::MobaTickedVehicle>("OmbrelClient.Character.MobaVehicle");
  TypeRegistry::Class<AI::DetectableObjectCreator, engine::Behaviour>("OmbrelClient.Character.DetectableObjectCreator");
}

}  // namespace OmbrelClient
