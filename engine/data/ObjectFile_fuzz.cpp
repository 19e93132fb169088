// libFuzzer target for the template and scene reader: any text either reads
// or fails with FormatException; nothing else may escape, and a failed file
// leaves no object behind. The same text is read as a template and, wrapped
// as {"objects": [<text>]}, as a scene.
#include "engine/data/ObjectFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Probe_test.h"
#include "engine/scene/Scene.h"
#include "engine/test/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::test::World world;
  // A behaviour with a text, a number and an object reference field.
  static const bool registered = (engine::test::Probe::Register(), true);
  (void)registered;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    auto tree = engine::ObjectFile::ParseTemplate(text, "Fuzz.prefab.json");
    engine::DestroyImmediate(tree);
  } catch (const engine::FormatException&) {
  }
  engine::Scene& scene = world.scenes().activeScene();
  try {
    engine::ObjectFile::ParseScene("{\"objects\": [" + text + "]}", "Fuzz.json", scene);
  } catch (const engine::FormatException&) {
    if (scene.rootCount() != 0) std::abort();
  }
  for (auto& root : scene.GetRootGameObjects()) engine::DestroyImmediate(root);
  return 0;
}
