// libFuzzer target for the resource table ("game_res.txt"): any text either
// reads into a table or is logged and gives none; every row of a table then
// resolves through the resource tools, where only the documented conversion
// failures of a member (FormatException, OverflowException) may come back.
#include <cstdint>
#include <string>

#include "config_data/Model_configData.h"
#include "engine/base/Exceptions.h"
#include "engine/test/World.h"
#include "resources/GameResTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::test::World world;
  using OmbrelClient::Core::Model::GameResTool;
  world.log().Clear();
  Model_configData::set_resData(
      Model_configData::ParseResTable(std::string(reinterpret_cast<const char*>(data), size), "game_res.txt"));
  if (auto table = Model_configData::GetResData()) {
    for (const auto& [id, row] : *table) {
      try {
        const auto record = GameResTool::Resolve(id);
        GameResTool::GetResType(record);
        GameResTool::GetBundleType(record);
        GameResTool::GetBundleName(record);
        GameResTool::GetParentDir(record);
      } catch (const engine::FormatException&) {
      } catch (const engine::OverflowException&) {
      }
    }
  }
  Model_configData::set_resData(nullptr);
  return 0;
}
