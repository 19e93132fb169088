#include "ai/NavgationAgent.h"

#include "core/context/ClientContext.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::AI {

namespace {
// NavgationAgent's type-wide table, one per client.
struct NavgationAgentStatics : ClientContext::Part {
  std::map<std::string, engine::Ref<engine::Transform>> targetList;
};
}  // namespace

std::map<std::string, engine::Ref<engine::Transform>>& NavgationAgent::targetList() {
  return ClientContext::Of<NavgationAgentStatics>().targetList;
}

void NavgationAgent::ClearAllNavTargets() { targetList().clear(); }

}  // namespace OmbrelClient::AI
