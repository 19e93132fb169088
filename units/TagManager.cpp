/*
 * Sorts units and scene objects into kinds by comparing their tag, whole and case-sensitive, with
 * fixed strings. The CheckTag overloads fetch the tag and leave the decision to CheckTagType,
 * while the object tests match it against lists of their own. Nothing links the tables, so a new
 * tag has to be entered in each one that should know it.
 */
#include "units/TagManager.h"

#include <initializer_list>

#include "engine/scene/GameObject.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

namespace {
bool OneOf(std::string_view tag, std::initializer_list<std::string_view> tags) {
  for (auto t : tags)
    if (tag == t) return true;
  return false;
}

// Uses find because the map is const; a tag without an entry counts 0, and an id listed twice
// counts twice.
int CountOf(const std::map<std::string, std::vector<int>>& list, const char* tag) {
  auto it = list.find(tag);
  return it == list.end() ? 0 : static_cast<int>(it->second.size());
}
}  // namespace

// All accepts even an empty or unknown tag. Player is the narrower kind: tag "Player" also passes
// as Hero, but tag "Hero" fails Player.
bool TagManager::CheckTagType(std::string_view tag, TargetTag tagType) {
  switch (tagType) {
    case TargetTag::All: return true;
    case TargetTag::Hero: return OneOf(tag, {"Hero", "Player"});
    case TargetTag::Monster: return tag == "Monster";
    case TargetTag::Tower: return tag == "Building";
    case TargetTag::Home: return tag == "Home";
    case TargetTag::BuffItem: return tag == "BuffItem";
    case TargetTag::Item: return tag == "Item";
    case TargetTag::HeroAndMonster: return OneOf(tag, {"Hero", "Player", "Monster"});
    case TargetTag::Building: return OneOf(tag, {"Home", "Building"});
    case TargetTag::Player: return tag == "Player";
    case TargetTag::BossAndMonster: return OneOf(tag, {"Boss", "Monster"});
    case TargetTag::Boss: return tag == "Boss";
    default: return false;
  }
}

// The null test comes first, so a missing unit fails even for All.
bool TagManager::CheckTag(const engine::Ref<Entity>& target, TargetTag targetTag) {
  return target && CheckTagType(target->tag(), targetTag);
}

bool TagManager::CheckTag(const engine::GameObject* target, TargetTag targetTag) {
  return target && CheckTagType(target->tag(), targetTag);
}

// Kinds run from the narrowest to All, and callers can see that order. An unknown tag gets an
// empty list, without All.
std::vector<TargetTag> TagManager::GetTagType(std::string_view tag) {
  using T = TargetTag;
  if (tag == "Hero") return {T::Hero, T::HeroAndMonster, T::All};
  if (tag == "Player") return {T::Player, T::Hero, T::HeroAndMonster, T::All};
  if (tag == "Home") return {T::Home, T::Building, T::All};
  if (tag == "Building") return {T::Tower, T::Building, T::All};
  if (tag == "Monster") return {T::Monster, T::HeroAndMonster, T::All};
  if (tag == "BuffItem") return {T::BuffItem, T::All};
  if (tag == "Item") return {T::Item, T::All};
  if (tag == "Boss") return {T::Boss, T::All};
  return {};
}

int TagManager::GetTagCount(const std::map<std::string, std::vector<int>>& list, TargetTag tagType) {
  switch (tagType) {
    case TargetTag::All: {
      int n = 0;
      for (auto& [tag, ids] : list) n += static_cast<int>(ids.size());
      return n;
    }
    // Ids stored under "Player" are left out here and in HeroAndMonster; of the kinds, only All
    // counts them.
    case TargetTag::Hero: return CountOf(list, "Hero");
    case TargetTag::Monster: return CountOf(list, "Monster");
    case TargetTag::Tower: return CountOf(list, "Building");
    case TargetTag::Home: return CountOf(list, "Home");
    case TargetTag::BuffItem: return CountOf(list, "BuffItem");
    case TargetTag::Item: return CountOf(list, "Item");
    case TargetTag::HeroAndMonster: return CountOf(list, "Hero") + CountOf(list, "Monster");
    case TargetTag::Building: return CountOf(list, "Home") + CountOf(list, "Building");
    case TargetTag::Boss: return CountOf(list, "Boss");
    // None, Player and BossAndMonster end here.
    default: return 0;
  }
}

bool TagManager::IsCharacterTarget(const engine::GameObject* obj) {
  return obj && OneOf(obj->tag(), {"Monster", "Player", "Hero", "Boss"});
}

// The character tags plus the two structures; IsColliderTarget adds the pickups to these.
bool TagManager::IsAttackTarget(const engine::GameObject* obj) {
  return obj && OneOf(obj->tag(), {"Monster", "Player", "Hero", "Home", "Building", "Boss"});
}

bool TagManager::IsColliderTarget(const engine::GameObject* obj) {
  return obj && OneOf(obj->tag(), {"Monster", "Player", "Hero", "Boss", "Home", "Building", "Item", "BuffItem"});
}

// Two equal tags match even if no table knows them; Boss and Monster stay different.
bool TagManager::CompareTag(const engine::Ref<Entity>& owner, const engine::Ref<Entity>& target) {
  if (!owner || !target) return false;
  auto norm = [](std::string t) { return t == "Player" ? std::string("Hero") : t; };
  return norm(owner->tag()) == norm(target->tag());
}

}  // namespace OmbrelClient::Character
