#pragma once
// ActionManager: the one place where actions are made. Each creator checks
// its inputs, makes the action, fills its fields from the arguments and plays
// it at once, returning the playing action, or none when a check fails (a
// refusal is silent). Callers keep the result or drop it; the factory adds it
// to nothing. Main thread only; no state.
//
// Checks, in the order each creator lists them: a unit is present; alive
// (isLive); a valid id text (StringUtils::CheckValid); a non-empty target
// list; a valid target (IsTargetUnitValid: alive, no tower, no home base).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actions/BaseAction.h"
#include "config_data/SkillDataKey.h"
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "units/EntityList.h"

namespace OmbrelClient::Character {

class Entity;

class ActionManager {
 public:
  using ActionPtr = std::shared_ptr<BaseAction>;
  using Unit = engine::Ref<Entity>;
  using Point = std::optional<engine::Vector3>;

  // The list is present and holds at least one entry.
  static bool IsTargetUnitValid(const EntityListRef& targetEntity);
  // The unit is present, alive, and neither a tower nor a home base.
  static bool IsTargetUnitValid(const Unit& targetUnit);
  static bool CheckMaster(const Unit& actionUnit);

  // ---- performs: skill key, perform id, acting unit, then their own inputs
  static ActionPtr PlayPerform(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                               const EntityListRef& targetEntity, const Point& targetPosition, bool isRecord = true);
  // The acting unit need not be alive.
  static ActionPtr PlayPerformMustntLive(const SkillDataKey& skillKey, const std::string& performId,
                                         const Unit& actionUnit, const EntityListRef& targetEntity,
                                         const Point& targetPosition, bool isRecord, const ActionPtr& highEffAction);
  static ActionPtr Simple(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                          const EntityListRef& targetEntity, const Point& targetPosition);
  static ActionPtr Missile(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                           const Unit& targetUnit, const Point& targetPosition);
  static ActionPtr AbsorbMissile(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                                 const Unit& targetUnit);
  static ActionPtr LinkMissile(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                               const Unit& targetUnit, const Point& targetPosition);
  static ActionPtr ParabolaMissile(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                                   float distanceToTarget, const Unit& targetUnit, const Point& targetPosition);
  static ActionPtr Bomb(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                        const Unit& targetUnit, const Point& targetPosition);
  static ActionPtr MissileBomb(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                               float distanceToTarget, const Unit& targetUnit, const Point& targetPosition);
  static ActionPtr Link(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                        const EntityListRef& targetEntity, const Point& targetPosition);
  // Needs a target unit or a point.
  static ActionPtr Bullet(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                          const Unit& targetUnit, const Point& targetPosition);
  static ActionPtr FenLieJian(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                              const EntityListRef& targetEntity, const Point& targetPosition);
  static ActionPtr DragonMissile(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                                 const EntityListRef& targetEntity);
  static ActionPtr SputteringMissile(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                                     const EntityListRef& targetEntity, const ActionPtr& hieffAction);
  static ActionPtr SputteringLink(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                                  const EntityListRef& targetEntity, const ActionPtr& hieffAction);
  static ActionPtr ChongZhuangAction(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                                     const Unit& targetUnit, const Point& targetPosition);
  // Needs a point.
  static ActionPtr Darts(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                         const Point& targetPosition);
  // The hit's acting unit is the target, which need not be alive.
  static ActionPtr Hit(const SkillDataKey& skillKey, const std::string& performId, const Unit& targetUnit,
                       const Unit& casterUnit);
  // The skill id is checked, the perform id is not.
  static ActionPtr AddDamage(const SkillDataKey& skillKey, const std::string& performId, const Unit& actionUnit,
                             const EntityListRef& skillTargets);

  // ---- presentation and death
  static ActionPtr PlayAnim(const std::string& performId, const Unit& actionUnit, bool isRecord = true);
  // The unit may be none or dead.
  static ActionPtr PlayEffect(const std::string& performId, const Unit& actionUnit, const Point& effectPosition,
                              const Point& effectRotation, bool isRecord = true);
  static ActionPtr PlayCharacterEffect(const std::string& effectIds, const Unit& actionUnit, int32_t triggerType);
  // actionUnit: the killer, may be none; the dying unit must still be alive.
  static ActionPtr BecomeDead(const Unit& actionUnit, const Unit& deadUnit);

  // ---- skill phases: skill key, acting unit, ...; a live unit and a valid skill id;
  // the action is made by the maker that skills/ registers (SkillActionMakers.h)
  static ActionPtr ReadySkill(const SkillDataKey& skillKey, const Unit& actionUnit, const EntityListRef& targetEntity,
                              const Point& targetPosition, bool IsC2P);
  static ActionPtr StartSkill(const SkillDataKey& skillKey, const Unit& actionUnit, const EntityListRef& targetEntity,
                              const Point& targetPosition, bool IsC2P);
  static ActionPtr StartSkillCrit(const SkillDataKey& skillKey, const Unit& actionUnit,
                                  const EntityListRef& targetEntity, const Point& targetPosition, bool IsC2P);
  static ActionPtr StartPassiveSkill(const SkillDataKey& skillKey, const Unit& actionUnit, bool IsC2P);
  static ActionPtr StopSkill(const SkillDataKey& skillKey, const Unit& actionUnit, bool IsC2P);
  static ActionPtr EndSkill(const SkillDataKey& skillKey, const Unit& actionUnit, bool IsC2P);
  // Any unit; an empty target list is accepted, an absent one is not.
  static ActionPtr HitSkill(const SkillDataKey& skillKey, const Unit& actionUnit, const EntityListRef& targetEntity,
                            bool IsC2P);
  static ActionPtr ShanShuo(const SkillDataKey& skillKey, const Unit& actionUnit, const engine::Vector3& skillPos);
  static ActionPtr TuXi(const SkillDataKey& skillKey, const Unit& actionUnit, const EntityListRef& targetEntity);
  static ActionPtr JianRengFengBao(const SkillDataKey& skillKey, const Unit& actionUnit);
  static ActionPtr MultiSkill(const SkillDataKey& skillKey, const Unit& actionUnit, const EntityListRef& targetEntity,
                              const Point& targetPosition);
  static ActionPtr RenWu(const SkillDataKey& skillKey, const Unit& actionUnit, const EntityListRef& targetEntity,
                         const Point& targetPosition);
  static ActionPtr SimpleSkill(const SkillDataKey& skillKey, const Unit& actionUnit, const EntityListRef& targetEntity,
                               const Point& targetPosition);
  static ActionPtr SimpleReadySkill(const SkillDataKey& skillKey, const Unit& actionUnit,
                                    const EntityListRef& targetEntity, const Point& targetPosition);
  static ActionPtr AnShaeadySkill(const SkillDataKey& skillKey, const Unit& actionUnit,
                                  const EntityListRef& targetEntity, const Point& targetPosition);
  static ActionPtr FaLiSheQu(const SkillDataKey& skillKey, const Unit& actionUnit, const EntityListRef& targetEntity);
  static ActionPtr JinDianLianJie(const SkillDataKey& skillKey, const Unit& actionUnit,
                                  const EntityListRef& targetEntity);
  static ActionPtr SiLingMaiChong(const SkillDataKey& skillKey, const Unit& actionUnit,
                                  const EntityListRef& targetEntity);
  static ActionPtr HuoYanBaoHong(const SkillDataKey& skillKey, const Unit& actionUnit,
                                 const EntityListRef& targetEntity);
  static ActionPtr SiWangLiHuan(const SkillDataKey& skillKey, const Unit& actionUnit,
                                const EntityListRef& targetEntity);
  static ActionPtr AnMorphSpecialSkill(const SkillDataKey& skillKey, const Unit& actionUnit,
                                       const EntityListRef& targetEntity);

  // ---- high-effect kinds: id, target list, acting unit
  // (SimpleHighEffect, AttachBuff, AttackForTargetBuff, DestroyHighEff and the
  // three management creators below are defined in effects/HighEffCreators.cpp,
  // beside their classes.)
  // A non-empty target list and a valid id.
  static ActionPtr Sputtering(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr YunXuan(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr JiFei(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr Reple(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr Weiyi(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  // Weiyi's step after play: the displacement "HighEff_131" is filed with the
  // acting unit's skill manager under "Skill_Tunvlang_01", so that skill's end
  // or interruption destroys it. Nothing for another id, a none action, no
  // unit or a unit without skills.
  static void RegisterWeiyi(const ActionPtr& action, const std::string& higheff_id, const Unit& actionUnit);
  static ActionPtr WuDi(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr MoFaMianYi(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr DingShen(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr ChengMo(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr Petrifaction(const std::string& higheff_id, const EntityListRef& targetEntity,
                                const Unit& actionUnit);
  static ActionPtr BaoZha(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr AttachBuff(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr ClearAllBuff(const std::string& higheff_id, const EntityListRef& targetEntity,
                                const Unit& actionUnit);
  static ActionPtr ClearAllDeBuff(const std::string& higheff_id, const EntityListRef& targetEntity,
                                  const Unit& actionUnit);
  static ActionPtr ClearHalfBuff(const std::string& higheff_id, const EntityListRef& targetEntity,
                                 const Unit& actionUnit);
  static ActionPtr MoFaHuDun(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr ShengMingHuDun(const std::string& higheff_id, const EntityListRef& targetEntity,
                                  const Unit& actionUnit);
  static ActionPtr Tow(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr Rebirth(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr Occoecatio(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr Frozen(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr Charm(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr Taunt(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr AttackForTargetBuff(const std::string& higheff_id, const EntityListRef& targetEntity,
                                       const Unit& actionUnit);
  static ActionPtr Morph(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr HookBack(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr PlayEffectPerform(const std::string& higheff_id, const EntityListRef& targetEntity,
                                     const Unit& actionUnit);
  static ActionPtr Invisible(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr HuiGuangFanZhao(const std::string& higheff_id, const EntityListRef& targetEntity,
                                   const Unit& actionUnit);
  static ActionPtr Funeral(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr Fear(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr Temptation(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr ReplaceMaterial(const std::string& higheff_id, const EntityListRef& targetEntity,
                                   const Unit& actionUnit);
  static ActionPtr BetweenSputter(const std::string& higheff_id, const EntityListRef& targetEntity,
                                  const Unit& actionUnit);
  static ActionPtr Chaos(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit,
                         const Point& skillPosition);
  // A live acting unit that is no tower or home base, and a valid id.
  static ActionPtr GeDang(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr FanShang(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr XiXue(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr Guanghuan(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr FengBaoZhiYan(const std::string& higheff_id, const EntityListRef& targetEntity,
                                 const Unit& actionUnit);
  static ActionPtr AttachBomb(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr ConjureSkill(const std::string& higheff_id, const EntityListRef& targetEntity,
                                const Unit& actionUnit);
  static ActionPtr Imprisonment(const std::string& higheff_id, const EntityListRef& targetEntity,
                                const Unit& actionUnit);
  static ActionPtr DestroyHighEff(const std::string& higheff_id, const EntityListRef& targetEntity,
                                  const Unit& actionUnit);
  static ActionPtr AddDataBag(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr JingHua(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr QuSan(const std::string& higheff_id, const EntityListRef& targetEntity, const Unit& actionUnit);
  static ActionPtr FangYu(const std::string& higheff_id, const Unit& actionUnit);
  static ActionPtr SelfMorph(const std::string& higheff_id, const Unit& actionUnit);
  static ActionPtr DoSkillEffAgain(const std::string& higheff_id, const Unit& actionUnit);
  static ActionPtr AddStateEffect(const std::string& higheff_id, const Unit& actionUnit);
  static ActionPtr ResidentProp(const std::string& higheff_id, const Unit& actionUnit);
  static ActionPtr Jump(const std::string& higheff_id, const Unit& actionUnit, const Point& skillPosition);
  static ActionPtr Flyingkick(const std::string& higheff_id, const Unit& actionUnit, const Point& position);
  // The id alone is checked.
  static ActionPtr SimpleHighEffect(const std::string& higheff_id, const EntityListRef& targetEntity,
                                    const Unit& actionUnit);
  static ActionPtr ScreenEffect(const std::string& higheff_id);
  static ActionPtr ShakeCamera(const std::string& higheff_id, const Unit& unit);

  // ---- data changes (a summoned unit's change counts for its parent)
  // A live target.
  static ActionPtr Wound(const Unit& targetUnit, const Unit& actionUnit, float final_damage,
                         const std::shared_ptr<std::vector<std::string>>& damage_ids, const std::string& skill_id,
                         bool IsC2P);
  // A live target and at least one id; the ids are copied.
  static ActionPtr BuffChange(const Unit& targetUnit, const Unit& actionUnit,
                              const std::vector<std::string>* damage_ids, bool isReverse, bool IsC2P);
  // A live target; the id is not checked.
  static ActionPtr BuffChange(const Unit& targetUnit, const Unit& actionUnit, const std::string& damage_id,
                              bool isReverse, bool IsC2P);
  // Makes nothing: always none.
  static ActionPtr DataUpdate(const Unit& actionUnit);

  // ---- buffs and high effects
  // The buff actions' classes belong to effects/, which defines these three
  // creators (effects/BuffCreators.cpp).
  // A valid id and a valid target (alive, no tower, no home base).
  static ActionPtr AddBuff(const std::string& buff_id, int32_t skill_level, const Unit& targetUnit,
                           const Unit& casterUnit, bool IsC2P);
  // A valid carrier (alive, no tower, no home base) and a valid id.
  static ActionPtr StartBuff(const std::string& buff_id, int32_t skill_level, const Unit& actionUnit, bool IsC2P);
  // A present target and a valid id.
  static ActionPtr RemoveBuff(const std::string& buff_id, const Unit& targetUnit, const Unit& casterUnit,
                              int32_t reduce_layers, bool IsC2P);
  // The list is checked, the id is not.
  static ActionPtr AddHighEffect(const std::string& higheff_id, int32_t skill_level, const EntityListRef& targetEntity,
                                 const Unit& casterUnit, const Point& skillPosition, bool IsC2P);
  // The id alone is checked; actionOwner is not kept.
  static ActionPtr StartHighEffect(const std::string& higheff_id, int32_t skill_level,
                                   const EntityListRef& targetEntity, const Unit& actionUnit,
                                   const Point& skillPosition, const ActionPtr& actionOwner, bool IsC2P);
  // The unit is checked, the id is not.
  static ActionPtr RemoveHighEffect(const std::string& higheff_id, const Unit& actionUnit, bool IsC2P);
};

}  // namespace OmbrelClient::Character
