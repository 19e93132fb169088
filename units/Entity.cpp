#include "units/Entity.h"

#include "engine/base/Convert.h"

namespace OmbrelClient::Character {

bool Entity::isHero() const { return CompareTag("Player") || CompareTag("Hero"); }
bool Entity::isMonster() const { return CompareTag("Monster"); }
bool Entity::isBoss() const { return CompareTag("Boss"); }

// Not built yet: the attribute reads belong to the battle unit's data
// component, which does not exist in this client so far. Until it does, every
// read answers "absent" (0, or no array); once it exists these read the unit's
// current and cached attributes from it.
float Entity::GetProperty(AttrType) const { return 0.0f; }
float Entity::GetCachedData(AttrType) const { return 0.0f; }
std::shared_ptr<std::vector<float>> Entity::GetAllProperty() const { return nullptr; }
int32_t Entity::attack() const { return engine::ToInt32(GetProperty(AttrType::Attack)); }

}  // namespace OmbrelClient::Character
