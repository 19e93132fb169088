#pragma once
// Builds spawn records from compact configuration texts: blanks removed, split
// at "|". A hero: "npc|ai|level|jinjie|juexing"; any other kind:
// "id|ai|pos", the id passed through the optional model-id modifier. None for
// an invalid text ("", "[]", "Null", "null"), too few parts or a part that is
// not a decimal integer. Main thread or any; no state.
#include <functional>
#include <memory>
#include <string>

#include "core/text/NullableText.h"
#include "units/EntityVo.h"
#include "units/TeamType.h"

namespace OmbrelClient::Character {

class EntityVoHelper {
 public:
  using ModelIdModifier = std::function<std::string(const std::string&, EntityType, TeamType)>;
  static std::shared_ptr<EntityVo> GetEntityVo(Utils::NullableText npc_config, EntityType type, TeamType team,
                                               const ModelIdModifier& modelIdModifier = nullptr);
};

}  // namespace OmbrelClient::Character
