#pragma once
// TagManager: what kind of unit an object is, from its tag. Three tables that
// differ on purpose: CheckTagType (which tags a target kind accepts),
// GetTagType (the kinds a tag belongs to) and GetTagCount (which id lists of a
// tag map a kind counts). Stateless apart from constants; any thread.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/Constants.h"
#include "engine/base/Ref.h"
#include "units/TargetTag.h"

namespace engine {
class GameObject;
}

namespace OmbrelClient::Character {

class Entity;

class TagManager {
 public:
  // The scene-object tags are the battle code's shared ones.
  static constexpr const std::string& TAG_MONSTER = Utils::Constants::TAG_MONSTER;
  static constexpr const std::string& TAG_PLAYER = Utils::Constants::TAG_PLAYER;
  static constexpr const std::string& TAG_HERO = Utils::Constants::TAG_HERO;
  static constexpr const std::string& TAG_BOSS = Utils::Constants::TAG_BOSS;
  static constexpr const std::string& TAG_TOWER = Utils::Constants::TAG_TOWER;
  static constexpr const std::string& TAG_HOME = Utils::Constants::TAG_HOME;
  static constexpr const std::string& TAG_MAP = Utils::Constants::TAG_MAP;
  static constexpr const std::string& TAG_ITEM = Utils::Constants::TAG_ITEM;
  static constexpr const std::string& TAG_BUFF = Utils::Constants::TAG_BUFF;
  static constexpr const std::string& TAG_DangBan = Utils::Constants::TAG_DangBan;
  static constexpr const std::string& OBJ_SCREENPOINT = Utils::Constants::OBJ_SCREENPOINT;

  static bool CheckTagType(std::string_view tag, TargetTag tagType);
  static bool CheckTag(const engine::Ref<Entity>& target, TargetTag targetTag);
  static bool CheckTag(const engine::GameObject* target, TargetTag targetTag);
  static std::vector<TargetTag> GetTagType(std::string_view tag);
  static int GetTagCount(const std::map<std::string, std::vector<int>>& list, TargetTag tagType);
  static bool IsCharacterTarget(const engine::GameObject* obj);
  static bool IsAttackTarget(const engine::GameObject* obj);
  static bool IsTargetObject(const engine::GameObject* hit) { return IsAttackTarget(hit); }
  static bool IsColliderTarget(const engine::GameObject* obj);
  // Equal tags once "Player" reads as "Hero".
  static bool CompareTag(const engine::Ref<Entity>& owner, const engine::Ref<Entity>& target);
};

}  // namespace OmbrelClient::Character
