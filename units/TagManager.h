#pragma once
// TagManager: what kind of unit an object is, from its tag. Three tables that
// differ on purpose: CheckTagType (which tags a target kind accepts),
// GetTagType (the kinds a tag belongs to) and GetTagCount (which id lists of a
// tag map a kind counts). Stateless apart from constants; any thread.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "units/TargetTag.h"

namespace engine {
class GameObject;
}

namespace OmbrelClient::Character {

class Entity;

class TagManager {
 public:
  static inline const std::string TAG_MONSTER = "Monster";
  static inline const std::string TAG_PLAYER = "Player";
  static inline const std::string TAG_HERO = "Hero";
  static inline const std::string TAG_BOSS = "Boss";
  static inline const std::string TAG_TOWER = "Building";
  static inline const std::string TAG_HOME = "Home";
  static inline const std::string TAG_MAP = "Map";
  static inline const std::string TAG_ITEM = "Item";
  static inline const std::string TAG_BUFF = "BuffItem";
  static inline const std::string TAG_DangBan = "DangBan";
  static inline const std::string OBJ_SCREENPOINT = "Target";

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
