#include "core/text/ArrayTool.h"

int32_t ArrayTool::getTotalSize(const engine::VariantArray* arrs) {
  if (!arrs) throw engine::NullReferenceException("Object reference not set to an instance of an object.");
  int32_t total = 0;
  for (const auto& e : *arrs)
    if (e.kind() == engine::Variant::Kind::Array) total += static_cast<int32_t>(e.array().size());
  return total;
}

int32_t ArrayTool::getTotalSize(const engine::Variant& arrs) {
  if (arrs.kind() == engine::Variant::Kind::Null) return getTotalSize(static_cast<const engine::VariantArray*>(nullptr));
  return getTotalSize(&arrs.array());
}
