/*
 * Keeps the level and the flag as two atomics in a part fetched from the engine context, so
 * concurrent reads and writes of either value do not race.
 */
#include "engine/render/QualitySettings.h"

#include <atomic>

#include "engine/base/EngineContext.h"

namespace engine {

namespace {
struct QualityPart : EngineContext::Part {
  std::atomic<int> level{0};
  std::atomic<bool> expensive{false};
};
QualityPart& P() { return EngineContext::Of<QualityPart>("QualitySettings"); }
}  // namespace

int QualitySettings::GetQualityLevel() { return P().level.load(); }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  QualityPart& p = P();
  p.level = index;
  p.expensive = applyExpensiveChanges;
}

bool QualitySettings::expensiveChangesApplied() { return P().expensive.load(); }

}  // namespace engine
