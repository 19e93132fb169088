/*
 * Fills Owner from the component on its own object when Start finds it empty, and on destruction
 * stops the coroutines of its private manager before dropping that reference.
 */
#include "scene_control/PreViewTool.h"

#include "core/tasks/CoroutineManager.h"
#include "engine/scene/GameObject.h"
#include "units/Entity.h"

namespace OmbrelTools {

PreViewTool::PreViewTool() : mCoroutine(std::make_shared<OmbrelClient::Tasks::CoroutineManager>()) {}

PreViewTool::~PreViewTool() = default;

void PreViewTool::Start() {
  if (!Owner) Owner = gameObject()->GetComponent<OmbrelClient::Character::Entity>();
}

void PreViewTool::OnDestroy() {
  if (mCoroutine) mCoroutine->StopAllCoroutine();
  Owner = {};
}

}  // namespace OmbrelTools
