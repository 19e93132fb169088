#pragma once
// The engine's quality level: the index the client chose and whether its
// expensive changes were applied at once. This engine draws nothing, so the
// level is state only; any index is kept as given (there is no list of named
// levels to clamp it to). Level 0 until set. Any thread; NoEngineException
// without an engine.
namespace engine {

class QualitySettings {
 public:
  static int GetQualityLevel();
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  // The applyExpensiveChanges of the last SetQualityLevel; false before any.
  static bool expensiveChangesApplied();
};

}  // namespace engine
