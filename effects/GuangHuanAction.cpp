/*
 * Starts an aura: the action makes a node, hangs it on the acting unit and hands over to the
 * node's GuangHuanBehavior, whose end callback destroys the action.
 */
#include "effects/GuangHuanAction.h"

#include "effects/GuangHuanBehavior.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void GuangHuanAction::StartHighEff() {
  CreateNode(NodeType::SkillNode, higheffId);
  if (!mgameObject) return;
  // Without a unit or its transform the node stays where CreateNode left it, and the aura is still
  // set up.
  if (action_unit)
    if (engine::Transform* owner = action_unit->transform()) {
      mgameObject->transform()->SetParent(owner, false);
      mgameObject->transform()->set_localPosition({0, 0, 0});
      mgameObject->transform()->set_localEulerAngles({0, 0, 0});
    }
  // Reuses a behaviour the node already carries, so a second is not added.
  auto aura = mgameObject->GetComponent<GuangHuanBehavior>();
  if (!aura) aura = mgameObject->AddComponent<GuangHuanBehavior>();
  // Weak: the action holds the node, which holds the behaviour.
  const std::weak_ptr<BaseAction> weak = weak_from_this();
  aura->Init(higheffId, skill_level, action_unit);
  aura->OnGuangHuanEnd = [weak] {
    if (auto me = LiveAction(weak)) me->Destroy();
  };
}

}  // namespace OmbrelClient::Character
