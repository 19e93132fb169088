/*
 * Turns a unit's id arrays into live skills and files them twice: by id for lookup and by slot for
 * display. CreateSkills empties everything, then passes what the factory makes through
 * AddSkillToMap, which picks the slot and settles clashes. Lookups by slot go through the shown
 * id, so a replacement redirects a slot without touching the skill objects. The derived id lists
 * are caches filled at first read from the shown slots and emptied by ClearSkills, so a rebuild
 * must start there. A bus listener repeats the build when the unit's skills load, and recorded
 * actions live in a separate map.
 */
#include "skills/SkillManager.h"

#include <algorithm>

#include "actions/BaseAction.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/base/Parse.h"
#include "engine/lua/LuaTable.h"
#include "engine/platform/PlayerPrefs.h"
#include "lua_host/ErrorMessages.h"
#include "lua_host/LuaModelTools.h"
#include "lua_host/Util.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"
#include "units/Entity.h"

namespace OmbrelClient::Skills {

using Character::HeroCombatType;
using Utils::StringUtils;

// Covers a manager dropped without a death or an exit. Unsubscribing does not reach
// weak_from_this, which could no longer lock here.
SkillManager::~SkillManager() {
  if (subscribed_) Subscribe(false);
}

// ---- lifecycle

void SkillManager::OnInit() {
  // The player's sort comes last because it works on the skills that CreateSkills has just filed.
  Subscribe(true);
  CreateSkills();
  if (auto owner = self(); owner && owner->isPlayer()) owner->SortPlayerSkills();
}

void SkillManager::OnStart() { ReConjurePassiveSkill(); }

void SkillManager::ReConjurePassiveSkill() {
  auto owner = self();
  if (!owner || !owner->CanUpdate()) return;
  // The loop walks a copy of the list, so it stays valid if a cast leads to a rebuild that clears
  // the cached one.
  for (const auto& id : Ids(PassiveSkills()))
    if (isSkillEnabled(getSkillById(id))) owner->Conjure(id, Unit());
}

bool SkillManager::isSkillEnabled(const SkillPtr&) { return true; }
bool ItemSkillManager::isSkillEnabled(const SkillPtr&) { return true; }

void SkillManager::OnDeath(const Unit&) { Subscribe(false); }

void SkillManager::OnExit() {
  Subscribe(false);
  ClearSkills();
}

// Idempotent: a call that asks for the current state returns early, so death, exit and the
// destructor may all unsubscribe and the listener is removed once. The same loadedFunc_ is kept
// for the removal.
void SkillManager::Subscribe(bool on) {
  const int32_t code = static_cast<int32_t>(Message::BattleMessageType::Battle_Action_HeroSkillLoaded);
  if (on == subscribed_) return;
  subscribed_ = on;
  if (on) {
    // The listener holds a weak pointer, so the bus does not keep the manager alive, and a message
    // that arrives after its end is dropped. Subscribing needs a manager already owned by a shared
    // pointer; otherwise the weak pointer is empty and no message gets through.
    std::weak_ptr<Character::UnitComponent> weak = weak_from_this();
    loadedFunc_ = Message::MobaMessageFunc([weak](const std::shared_ptr<Message::MobaMessage>& msg) {
      if (auto m = std::static_pointer_cast<SkillManager>(weak.lock())) m->OnSkillLoaded(msg);
    });
    Message::BattleMessageManager::AddListener(code, loadedFunc_);
  } else {
    Message::BattleMessageManager::RemoveListener(code, loadedFunc_);
  }
}

// The parameter is the unique id of the unit whose skills loaded. A missing or non-numeric
// parameter, or another unit's id, leaves the skills as they are.
void SkillManager::OnSkillLoaded(const std::shared_ptr<Message::MobaMessage>& msg) {
  auto owner = self();
  if (!msg || !owner || !msg->Param().isNumber()) return;
  if (static_cast<int32_t>(msg->Param().ToDouble()) == owner->unique_id) CreateSkills();
}

// ---- building

namespace {
// Strips spaces and tabs at both ends, so the last part of "3,4, 5" reaches the parser as "5". The
// view points into the caller's string and must not outlive it.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
}  // namespace

// Finds the data row, then reads one level from its list. A centre hero has one row per skill, so
// skill 0 reads team slot 2 at position 0. Other heroes have one row for all skills, so skill 0
// reads position 1: "3,4, 5" gives it 4 and gives skill 1 the 5. Without a row the defaults stand,
// level 1 and advancement 0.
SkillManager::Levels SkillManager::HeroLevels(const Unit& owner, size_t i) const {
  using Framework::LuaModelTools;
  const bool centre = owner->combat_positioning == HeroCombatType::Center;
  const bool opponent = owner->playerType != Character::PlayerType::Me;
  std::shared_ptr<engine::lua::LuaTable> row;
  size_t position = i + 1;
  if (centre) {
    const int32_t slot = static_cast<int32_t>(i) + 2;
    row = opponent ? LuaModelTools::Get_targetherodata_ByTeamIndex(engine::PlayerPrefs::GetInt("TargetRoleId", 0), slot)
                   : LuaModelTools::Get_heroData_ByTeamIndex(slot);
    position = 0;
  } else {
    row = opponent ? LuaModelTools::Get_targetHeroData_By_heroId_X(owner->hero_id)
                   : LuaModelTools::Get_heroData_byHeroId(owner->hero_id);
  }
  Levels out;
  if (!row) return out;
  // "skilllevels": integers separated by ","; the level at the position, 1
  // when the list is shorter.
  const engine::Variant field = row->Get("skilllevels");
  const std::string text = field.isNull() ? std::string() : field.ToString();
  std::vector<int32_t> levels;
  // One bad entry rejects the whole list: with "3,x,5" even the skill at position 2 stays at level
  // 1, and the info view opens. A list that is merely too short also gives 1, but opens no view.
  // The advancement level is read in both cases.
  bool readable = !text.empty();
  for (const auto& part : StringUtils::Split(text, ',')) {
    int32_t v = 0;
    if (!engine::TryParseInt32(Trimmed(part), v)) {
      readable = false;
      break;
    }
    levels.push_back(v);
  }
  if (!readable) {
    Framework::CViewHelper::OpenInfoView(
        engine::Variant("模型 " + owner->npc_id + "的skilllevels没取到，请检查服务器配置"), "确定");
  } else if (position < levels.size()) {
    out.level = levels[position];
  }
  out.jinjie = OmbrelScript::Util::LuaInt(row->Get("jinjielevel"));
  return out;
}

// Safe to call repeatedly, since it clears first. Absent ids are skipped without closing the gap,
// so a later skill keeps its array position for the level lookup and for a main skill's slot.
// Attacks and common skills are made at level 1 with the unit's own jinjie; a hero's skills take
// both values from the data row.
void SkillManager::CreateSkills() {
  ClearSkills();
  auto owner = self();
  if (!owner) return;
  const auto& attacks = owner->attacks;
  for (size_t i = 0; i < attacks.size(); ++i) {
    if (!StringUtils::CheckValid(attacks[i])) continue;
    AddSkillToMap(SkillQueueType::ActorAttack, SkillFactory::CreateSkill(attacks[i], owner->skin, 1, owner->jinjie, owner),
                  static_cast<int32_t>(i));
  }
  const bool centre = owner->combat_positioning == HeroCombatType::Center;
  const auto& skills = owner->skills;
  for (size_t i = 0; i < skills.size(); ++i) {
    if (!StringUtils::CheckValid(skills[i])) continue;
    SkillPtr skill;
    if (owner->hero_id != 0) {
      const Levels levels = HeroLevels(owner, i);
      skill = SkillFactory::CreateSkill(skills[i], owner->skin, levels.level, levels.jinjie, owner);
      // The last skill's slot is the array length, given to this unit's skill
      // only (the record is shared by every unit that has the skill).
      if (skill && i + 1 == skills.size()) skill->set_skillIndex(static_cast<int32_t>(skills.size()));
    } else {
      skill = SkillFactory::CreateSkill(skills[i], owner->skin, 1, owner->jinjie, owner);
    }
    AddSkillToMap(centre ? SkillQueueType::MainSkill : SkillQueueType::ActorSkill, skill, static_cast<int32_t>(i));
  }
  for (size_t i = 0; i < owner->cskills.size(); ++i) {
    if (!StringUtils::CheckValid(owner->cskills[i])) continue;
    AddSkillToMap(SkillQueueType::CommonSkill,
                  SkillFactory::CreateSkill(owner->cskills[i], owner->skin, 1, owner->jinjie, owner),
                  static_cast<int32_t>(i));
  }
}

int32_t SkillManager::SlotIndex(const SkillPtr& skill) { return skill ? skill->skillIndex() : -1; }

// Skills are shared pointers that others may still hold, so each is destroyed explicitly before
// the maps let go of it. The cached lists go too, or they would go on naming the old skills. The
// recorded actions in mActions are not cleared here.
void SkillManager::ClearSkills() {
  for (IdMap* m : {&dicActorSkillObjects, &dicActorAttackObjects, &dicCommonSkillObjects, &m_dicMainSkills})
    for (auto& [id, skill] : *m)
      if (skill) skill->Destroy();
  dicActorSkillMap.clear();
  dicActorAttackMap.clear();
  dicActorShowSkills.clear();
  dicActorShowAttacks.clear();
  dicActorSkillObjects.clear();
  dicActorAttackObjects.clear();
  dicCommonSkillObjects.clear();
  m_dicMainSkills.clear();
  commonOrder_.clear();
  for (Ids* l : {&mShowSkills, &mShowAttacks, &mCommonSkills, &mUnlockSkills, &mInitiativeSkills,
                 &mActiveInitiativeSkills, &mPassiveSkills})
    l->clear();
}

// Files one skill, or refuses it when it is null, has a negative index of its own or repeats an id
// already held in its group. A main skill is filed at the array position passed in, the other
// slotted kinds at their own index, for which the argument is ignored.
void SkillManager::AddSkillToMap(SkillQueueType type, const SkillPtr& skill, int32_t index) {
  if (!skill) return;
  const int32_t own = SlotIndex(skill);
  if (own < 0) return;
  const int32_t slot = type == SkillQueueType::MainSkill ? index : own;
  const std::string& id = skill->skillMainId();
  switch (type) {
    case SkillQueueType::ActorAttack:
      // Checked before the shown id is written, so a repeated attack cannot take the slot back
      // from a later one.
      if (dicActorAttackObjects.contains(id)) return;
      // The last attack filed at a slot is shown.
      dicActorShowAttacks[slot] = id;
      dicActorAttackMap[slot].push_back(skill);
      dicActorAttackObjects.emplace(id, skill);
      return;
    case SkillQueueType::ActorSkill:
    case SkillQueueType::MainSkill:
      if (dicActorSkillObjects.contains(id)) {
        ClientLogger::Error(" error AddSkill :  " + id + " " + std::to_string(slot));
        return;
      }
      // The first skill filed at a slot stays shown.
      dicActorShowSkills.try_emplace(slot, id);
      dicActorSkillMap[slot].push_back(skill);
      dicActorSkillObjects.emplace(id, skill);
      if (type == SkillQueueType::MainSkill) m_dicMainSkills.emplace(id, skill);
      return;
    case SkillQueueType::CommonSkill:
      // The order list grows only when the map accepted the id, so it holds no duplicates. Common
      // skills get no slot.
      if (dicCommonSkillObjects.emplace(id, skill).second) commonOrder_.push_back(id);
      return;
  }
}

// Uses the slot key that AddSkillToMap used, so a main skill needs the same array position it was
// filed with, while the other kinds ignore the index. An id that is not held is ignored without a
// log.
void SkillManager::RemoveSkillFromMap(SkillQueueType type, const SkillPtr& skill, int32_t index) {
  if (!skill) {
    ClientLogger::Error(" error RemoveSkillFromMap :  ");
    return;
  }
  const std::string& id = skill->skillMainId();
  auto unfile = [](SlotMap& slots, ShowMap& shows, int32_t slot) {
    slots.erase(slot);
    shows.erase(slot);
  };
  switch (type) {
    case SkillQueueType::ActorAttack:
      if (!dicActorAttackObjects.contains(id)) return;
      unfile(dicActorAttackMap, dicActorShowAttacks, SlotIndex(skill));
      dicActorAttackObjects.erase(id);
      return;
    case SkillQueueType::ActorSkill:
      if (!dicActorSkillObjects.contains(id)) return;
      unfile(dicActorSkillMap, dicActorShowSkills, SlotIndex(skill));
      dicActorSkillObjects.erase(id);
      return;
    case SkillQueueType::CommonSkill:
      if (dicCommonSkillObjects.erase(id)) std::erase(commonOrder_, id);
      return;
    case SkillQueueType::MainSkill:
      if (!dicActorSkillObjects.contains(id)) return;
      unfile(dicActorSkillMap, dicActorShowSkills, index);
      dicActorSkillObjects.erase(id);
      return;
  }
}

// ---- lookups

SkillManager::SkillPtr SkillManager::Find(const IdMap& m, const std::string& id) {
  auto it = m.find(id);
  return it == m.end() ? nullptr : it->second;
}

SkillManager::SkillPtr SkillManager::getSkillById(const std::string& skillId) const {
  if (skillId.empty()) return nullptr;
  // When an id is held in both groups, the actor or main skill wins over the common one.
  if (auto s = Find(dicActorSkillObjects, skillId)) return s;
  return Find(dicCommonSkillObjects, skillId);
}

SkillManager::SkillPtr SkillManager::getAttackById(const std::string& attackId) const {
  return Find(dicActorAttackObjects, attackId);
}

std::optional<std::string> SkillManager::getSkillIdByIndex(int32_t index) const {
  auto it = dicActorShowSkills.find(index);
  return it == dicActorShowSkills.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<std::string> SkillManager::getAttackIdByIndex(int32_t index) const {
  auto it = dicActorShowAttacks.find(index);
  return it == dicActorShowAttacks.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// Goes from slot to shown id to skill, so it gives null for an empty slot and also for a slot
// whose id was replaced by one that is not held.
SkillManager::SkillPtr SkillManager::getSkillByIndex(int32_t index) const {
  auto id = getSkillIdByIndex(index);
  return id ? getSkillById(*id) : nullptr;
}

SkillManager::SkillPtr SkillManager::getAttackByIndex(int32_t index) const {
  auto id = getAttackIdByIndex(index);
  return id ? getAttackById(*id) : nullptr;
}

// Searches the actor and main skills alone: a common skill gives -1 here although getSkillById
// finds it.
int32_t SkillManager::getSkillIndexById(const std::string& skill_id) const {
  return SlotIndex(Find(dicActorSkillObjects, skill_id));
}

int32_t SkillManager::getAttackIndexById(const std::string& skill_id) const {
  return SlotIndex(Find(dicActorAttackObjects, skill_id));
}

// The pointer leads into the map and dangles once the slot is removed or the skills are cleared,
// so don't keep it across a rebuild.
const std::vector<SkillManager::SkillPtr>* SkillManager::getSkillsByIndex(int32_t index) const {
  auto it = dicActorSkillMap.find(index);
  return it == dicActorSkillMap.end() ? nullptr : &it->second;
}

// ---- derived lists

const SkillManager::Ids& SkillManager::BuildShow(const ShowMap& shows, Ids& cache) {
  // The map is ordered by slot, which gives the list its order. A filled cache is returned as it
  // is until ClearSkills empties it.
  if (cache.empty())
    for (const auto& [slot, id] : shows) cache.push_back(id);
  return cache;
}

const SkillManager::Ids& SkillManager::ShowSkills() { return BuildShow(dicActorShowSkills, mShowSkills); }
const SkillManager::Ids& SkillManager::ShowAttacks() { return BuildShow(dicActorShowAttacks, mShowAttacks); }

namespace {
// Filters the shown ids into a cache, dropping repeats, which arise when a replacement makes two
// slots show the same id. An empty result is not remembered: a unit without passive skills is
// filtered again at each read.
template <class Pred>
const std::vector<std::string>& Derive(const std::vector<std::string>& shown, std::vector<std::string>& cache,
                                       Pred keep) {
  if (shown.empty() || !cache.empty()) return cache;
  for (const auto& id : shown)
    if (std::find(cache.begin(), cache.end(), id) == cache.end() && keep(id)) cache.push_back(id);
  return cache;
}
}  // namespace

const SkillManager::Ids& SkillManager::UnlockSkills() {
  return Derive(ShowSkills(), mUnlockSkills, [](const std::string&) { return true; });
}

const SkillManager::Ids& SkillManager::InitiativeSkills() {
  return Derive(ShowSkills(), mInitiativeSkills, [this](const std::string& id) {
    auto s = getSkillById(id);
    // A slot may show an id that is not held after a replacement; such an id is left out.
    return s && s->IsInitiativeSkill();
  });
}

const SkillManager::Ids& SkillManager::PassiveSkills() {
  return Derive(ShowSkills(), mPassiveSkills, [this](const std::string& id) {
    auto s = getSkillById(id);
    return s && s->IsPassive();
  });
}

const SkillManager::Ids& SkillManager::ActiveInitiativeSkills() {
  // Callers share this one member, so a reference from an earlier read changes with the next read.
  mActiveInitiativeSkills.clear();
  for (const auto& id : InitiativeSkills()) {
    auto s = getSkillById(id);
    if (s && s->IsInitiativeSkill() && s->CheckCondition(true)) mActiveInitiativeSkills.push_back(id);
  }
  return mActiveInitiativeSkills;
}

const SkillManager::Ids& SkillManager::CommonSkills() {
  if (mCommonSkills.empty()) mCommonSkills = commonOrder_;
  return mCommonSkills;
}

float SkillManager::GetSkillCDTime(const std::string& skill_name) const {
  auto s = getSkillById(skill_name);
  return s ? s->CD() : 0.0f;
}

float SkillManager::GetPublicCDTime(const std::string& skill_name) const {
  auto s = getSkillById(skill_name);
  return s ? s->public_cd() : 0.0f;
}

float SkillManager::GetPublicEachMagic(const std::string& skill_name) const {
  auto s = getSkillById(skill_name);
  return s ? s->GetCostValue(2) : 0.0f;
}

float SkillManager::GetCDSpeed(const std::string& skill_name) const {
  auto s = getSkillById(skill_name);
  const float cd = s ? s->CD() : 0.0f;
  // A cooldown of 4 gives 0.25. The fixed value for zero avoids a division by zero.
  return cd > 0 ? 1 / cd : 10000.0f;
}

void SkillManager::RemoveInitiativeSkills(int32_t _teamIndex) {
  auto& list = mInitiativeSkills;
  // Called to fill the list that the reference above names, since it may not have been read yet.
  InitiativeSkills();
  // Widened to 64 bits so that subtracting 2 from the smallest index cannot overflow. With two
  // entries, index 3 removes position 1 and index 4 is out of range.
  const int64_t at = static_cast<int64_t>(_teamIndex) - 2;
  if (at < 0 || at >= static_cast<int64_t>(list.size())) return;
  list.erase(list.begin() + at);
}

// ---- replacement

void SkillManager::Replace(IdMap& objects, ShowMap& shows, const std::string& sourceId, const std::string& targetId,
                           const char* what) {
  if (objects.empty()) return;
  // Just the shown id changes. The source stays held and can still be found by id, and the target
  // is not required to be held.
  if (auto s = Find(objects, sourceId)) {
    auto it = shows.find(SlotIndex(s));
    if (it != shows.end()) it->second = targetId;
    return;
  }
  // Silent when the target is held although the source is not; an error is logged when neither is.
  if (!objects.contains(targetId))
    ClientLogger::Error(std::string(" ") + what + " Error : sourceId = " + sourceId + " Cannot Find!!");
}

void SkillManager::ReplaceSkill(const std::string& sourceId, const std::string& targetId) {
  Replace(dicActorSkillObjects, dicActorShowSkills, sourceId, targetId, "ReplaceSkill");
}

void SkillManager::ReplaceAttack(const std::string& sourceId, const std::string& targetId) {
  Replace(dicActorAttackObjects, dicActorShowAttacks, sourceId, targetId, "ReplaceAttack");
}

// ---- recorded actions

void SkillManager::AddAction(const std::string& skill_id, const ActionPtr& action) {
  if (action) mActions[skill_id].push_back(action);
}

void SkillManager::RemoveAction(const std::string& skill_id, const ActionPtr& action) {
  if (!action) return;
  auto it = mActions.find(skill_id);
  if (it != mActions.end()) std::erase(it->second, action);
}

// Destroys the actions but leaves the list alone: those that do not remove themselves stay counted
// until DestroyActions clears the map.
void SkillManager::DestroyAction(const std::string& skill_id) {
  auto it = mActions.find(skill_id);
  if (it == mActions.end()) return;
  // A destroyed action may take itself out of the list: walk a copy.
  const auto copy = it->second;
  for (const auto& a : copy)
    if (a) a->Destroy();
}

void SkillManager::DestroyActions() {
  // The whole map is copied because a destroyed action may call RemoveAction and edit the list
  // being walked. The copy also keeps the actions alive until the loop ends.
  const auto copy = mActions;
  for (const auto& [id, list] : copy)
    for (const auto& a : list)
      if (a) a->Destroy();
  mActions.clear();
}

size_t SkillManager::ActionCount(const std::string& skill_id) const {
  auto it = mActions.find(skill_id);
  return it == mActions.end() ? 0 : it->second.size();
}

}  // namespace OmbrelClient::Skills
