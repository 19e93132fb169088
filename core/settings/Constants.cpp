/*
 * Builds two layer masks from layer names and keeps one writable width, 1136 until changed, in the
 * client context.
 */
#include "core/settings/Constants.h"

#include "core/context/ClientContext.h"
#include "engine/scene/TagManager.h"

namespace OmbrelClient::Utils {

// One combined mask, so an object on either of the two layers matches.
int32_t Constants::LAYER_HM() { return engine::LayerMask::GetMask({"Monster", "Unit"}); }

int32_t Constants::LAYER_EntityelectObj() { return engine::LayerMask::GetMask({"EntityelectObj"}); }

namespace {
// Constants's class-wide fields, one set per client.
struct ConstantsStatics : ClientContext::Part {
  int32_t ResolutionWidth = 1136;
};
ConstantsStatics& ConstantsStaticsOf() { return ClientContext::Of<ConstantsStatics>(); }
}  // namespace

int32_t& Constants::ResolutionWidth() { return ConstantsStaticsOf().ResolutionWidth; }

}  // namespace OmbrelClient::Utils
