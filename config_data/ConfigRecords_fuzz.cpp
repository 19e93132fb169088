// libFuzzer target for the configuration records and queries: the input is
// one configuration row, a line "field=value" per field (every value a text,
// "conditions" and "battle_round_id" also as a Lua array of the numbers in
// it), which DataManager answers for every table and key. Each record and
// query either reads the row or fails with the configuration error (or, for a
// formula parameter that is no number, FormatException); nothing else may
// come back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config_data/BattleSceneDataTool.h"
#include "config_data/BuffDataMgr.h"
#include "config_data/ConfigRow.h"
#include "config_data/DamageDataMgr.h"
#include "config_data/DataInfo.h"
#include "config_data/FormulaDataTool.h"
#include "config_data/GuideDataTool.h"
#include "config_data/HighEffectDataMgr.h"
#include "config_data/Model_configData.h"
#include "config_data/PerformDataMgr.h"
#include "config_data/SkillDataPool.h"
#include "config_data/SkillUtility.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Exceptions.h"
#include "engine/lua/LuaState.h"
#include "engine/test/World.h"

namespace {

using namespace OmbrelClient::Core::Model;

struct Tables {
  engine::test::World world;
  engine::lua::LuaState lua;
  Tables() {
    ClientLogger::Level() = ClientLogger::LogLevel::Error;
    lua.DoString("DataManager = {} function DataManager.GetItem(name, key) return row end");
    Model_configData::SetDataManagerCall([this](const std::string& function, const std::vector<engine::Variant>& args) {
      return lua.Call("DataManager." + function, args);
    });
  }
};

// The numbers of a text, in order, as a Lua array.
std::shared_ptr<engine::lua::LuaTable> Numbers(engine::lua::LuaState& lua, std::string_view text) {
  auto array = lua.NewTable();
  int n = 0;
  std::string digits;
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ',';
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (!digits.empty()) {
      array->Set(++n, engine::Variant(std::stod(digits.substr(0, 9))));
      digits.clear();
    } else {
      digits.clear();
    }
  }
  return array;
}

template <class F>
void Expect(F&& read) {
  try {
    read();
  } catch (const ConfigException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tables tables;
  auto& lua = tables.lua;
  tables.world.log().Clear();
  auto row = lua.NewTable();
  row->Set("conditions", engine::Variant(lua.NewTable()));
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty()) {
    const size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;
    const std::string field(line.substr(0, eq));
    const std::string_view value = line.substr(eq + 1);
    if (field == "conditions" || field == "battle_round_id") row->Set(std::string_view(field), engine::Variant(Numbers(lua, value)));
    else row->Set(std::string_view(field), engine::Variant(std::string(value)));
  }
  lua.SetField("row", engine::Variant(row));

  Expect([] {
    auto& pool = *SkillDataPool::Instance();
    pool.SingletonDestroy();
    pool.InsertData("1", 0);
    if (auto skill = pool.GetData("1", 3, 1, 0)) {
      try {
        const std::vector<engine::Variant> level = {engine::Variant(2)};
        FormulaDataTool::GetFormulaParam(skill->cd, {}, {}, &level);
      } catch (const engine::FormatException&) {
      }
    }
  });
  Expect([] { SkillUtility::GetSkillData("1", 4, 0); });
  Expect([] {
    BuffDataMgr::Instance()->SingletonDestroy();
    BuffDataMgr::Instance()->GetVo("1", 2);
  });
  Expect([] {
    HighEffectDataMgr::Instance()->SingletonDestroy();
    HighEffectDataMgr::Instance()->GetVo("1", 2);
  });
  Expect([] {
    PerformDataMgr::Instance()->SingletonDestroy();
    PerformDataMgr::Instance()->GetVo("1");
  });
  Expect([] {
    DamageDataMgr::Instance()->SingletonDestroy();
    DataInfo::Create("1", 3, false, {}, {});
  });
  Expect([] {
    GuideDataTool::GetGuideOffset("1");
    GuideDataTool::GetPictureSize("1");
    GuideDataTool::GetPressCountDownPosition("1");
    GuideDataTool::GetEventParam("1");
    GuideDataTool::CheckIfForceGuide("1");
    GuideDataTool::GetClickButtonEventType("1");
  });
  Expect([] { BattleSceneDataTool::GetMonsterPack("1", 1); });
  return 0;
}
