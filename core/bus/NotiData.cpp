/*
 * Builds a notice record, refusing a parameter that is not an array before its elements are
 * copied.
 */
#include "core/bus/NotiData.h"

#include "engine/base/Exceptions.h"

NotiData::NotiData(std::string name, const engine::Variant& param) : evName(std::move(name)) {
  // This test must precede param.array(); throwing here means no half-filled record ever reaches a
  // caller.
  if (param.kind() != engine::Variant::Kind::Array)
    throw engine::ArgumentException("NotiData: the parameters must be an array, got " +
                                    std::string(engine::Variant::KindName(param.kind())));
  evParams = param.array();
}
