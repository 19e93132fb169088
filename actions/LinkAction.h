#pragma once
// LinkAction: the link perform (effect type 3). It plays a line effect at the
// point and, every 0.033 s of game time, gives each of the effect's line
// renderers one point per target after a first point at the caster
// (effectParam1 2) or at the first target (otherwise): the centres of the
// units, dead ones included; an absent entry keeps its point. It lasts
// effect_time + effect_delay (0: until its owner ends it or the list is
// empty) and then destroys itself with its sub-actions (animation, effect
// and, when the perform may make a damage volume, a damage action on the
// whole list placed where the effect is, whose hits it relays). An effect
// without line renderers ends the link at its first step, a link without its
// perform record (logged by the base) at once. Made only by
// ActionManager::Link; main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "actions/BasePerformAction.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"
#include "units/BoneAnchorType.h"

namespace engine {
class LineRenderer;
}

namespace OmbrelClient::Character {

class PlayEffectAction;

enum class LinkType : int32_t { None = 0, LinkWithTarget = 1, LinkWithTargetAndSelf = 2 };

class LinkAction : public BasePerformAction {
 public:
  static constexpr float kStepTime = 0.033f;
  using Lines = std::vector<engine::Ref<engine::LineRenderer>>;

  EntityListRef targetEntity;
  std::optional<engine::Vector3> targetPosition;
  float effect_time = 0;
  float cur_time = 0;
  BoneAnchorType boneAnchorType = BoneAnchorType::Center;
  EntityList mLinkTargets;  // not used
  LinkType mLinkType = LinkType::None;
  BoneAnchorType mBoneType = BoneAnchorType::None;  // copy of boneAnchorType; not used further
  std::shared_ptr<PlayEffectAction> effectAction;

  // The line renderers of the effect's player; none without one.
  const Lines* mLineRenders() const;

  void OnPlay() override;
  void OnStop() override;
  void OnDestroy() override;
  void doAction() override;
  void LetGo() override;

  virtual engine::Routine Link_Coroutine(const EntityListRef& linkTargets);
  virtual void SetLinkTargets(const engine::Ref<engine::LineRenderer>& lineRenderer, const EntityList& targets);

 private:
  static engine::Routine Redraw(std::weak_ptr<LinkAction> weak, EntityListRef linkTargets);
};

}  // namespace OmbrelClient::Character
