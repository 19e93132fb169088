#include "units/Entity.h"

#include "engine/base/Convert.h"

namespace OmbrelClient::Character {

bool Entity::isHero() const { return CompareTag("Player") || CompareTag("Hero"); }
bool Entity::isMonster() const { return CompareTag("Monster"); }
bool Entity::isBoss() const { return CompareTag("Boss"); }

// A unit carries no data component yet: every attribute reads as absent.
float Entity::GetProperty(AttrType) const { return 0.0f; }
float Entity::GetCachedData(AttrType) const { return 0.0f; }
std::shared_ptr<std::vector<float>> Entity::GetAllProperty() const { return nullptr; }
int32_t Entity::attack() const { return engine::ToInt32(GetProperty(AttrType::Attack)); }

}  // namespace OmbrelClient::Character
