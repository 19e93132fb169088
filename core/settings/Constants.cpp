#include "core/settings/Constants.h"

#include "engine/scene/TagManager.h"

namespace OmbrelClient::Utils {

int32_t Constants::LAYER_HM() { return engine::LayerMask::GetMask({"Monster", "Unit"}); }

int32_t Constants::LAYER_EntityelectObj() { return engine::LayerMask::GetMask({"EntityelectObj"}); }

}  // namespace OmbrelClient::Utils
