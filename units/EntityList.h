#pragma once
// A list of units shared by reference between a caller and the actions it
// made, so an action sees later changes the caller makes to the list. An
// absent list is an empty pointer. Main thread only.
#include <memory>
#include <vector>

#include "engine/base/Ref.h"

namespace OmbrelClient::Character {

class Entity;

using EntityList = std::vector<engine::Ref<Entity>>;
using EntityListRef = std::shared_ptr<EntityList>;

}  // namespace OmbrelClient::Character
