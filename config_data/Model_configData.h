#pragma once
// The single access point to the client's two kinds of configuration:
// - the resource table "game_res.txt" (always read from the packaged bundle
//   folder), a JSON object from lower-case resource id to a row object with
//   "type", "bundle", "bundle_type", "id" and "parent_dir";
// - the configuration tables held by Lua, asked of the Lua module
//   "DataManager": "GetTable"(name) for a whole table, "GetItem"(name, key)
//   for one row.
// Lookups are static, run on the main thread and read the single instance.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/context/Singleton.h"
#include "core/tasks/CoroutineManager.h"
#include "core/text/NullableText.h"
#include "engine/base/Variant.h"

namespace engine::lua {
class LuaTable;
}

class Model_configData : public Singleton<Model_configData> {
 public:
  // The resource table in file order, and one of its rows.
  using ResTable = std::shared_ptr<const engine::VariantMap>;
  using ResRow = std::shared_ptr<engine::VariantMap>;
  // A call of a function of the Lua module "DataManager" with its arguments,
  // giving the function's results.
  using DataManagerCall =
      std::function<std::vector<engine::Variant>(const std::string& function, const std::vector<engine::Variant>& args)>;

  Model_configData();
  // Stops the task group, so that no read finishes into a gone instance.
  ~Model_configData() override;

  void SingletonCreate() override {}
  void SingletonDestroy() override {}

  // The instance's own task group; runs the read of the resource table.
  OmbrelClient::Tasks::CoroutineManager mCoroutine;

  // Starts reading the resource table in the task group (its first step runs
  // in the next frame; on Android the engine's web loader reads it from the
  // package over later frames). The table then replaces resData (null when
  // the text is empty or not a valid table, logged at Error) and loadCallback
  // runs. When the file cannot be read the failure is logged at Error and
  // loadCallback does not run.
  void LoadGameResData(std::function<void()> loadCallback);
  // Runs the record managers' set-up once the flag is clear, then the callback.
  void InitData(std::function<void()> finishCallback);

  // The resource table of the single instance; null before it is loaded.
  static ResTable GetResData();
  // The row stored under the lower-cased id; null when there is none.
  static ResRow GetResDataById(const std::string& id);

  // The whole Lua table named `type`; null (logged at Error) when Lua has none.
  static std::shared_ptr<engine::lua::LuaTable> Get_configData_X(const std::string& type);
  // One row; null without a log when Lua has none, and without asking Lua when
  // the key is absent ("", "[]", "null", "Null" or null).
  static std::shared_ptr<engine::lua::LuaTable> Get_configData_byId(const std::string& type,
                                                                    OmbrelClient::Utils::NullableText unikey);

  static bool IsBaseDataInit();
  static void set_IsBaseDataInit(bool value);
  static ResTable resData();
  // Replaces the table (and its id index) of the single instance.
  static void set_resData(ResTable value);

  // Parses the text of a resource table: a JSON object whose members are all
  // objects. Anything else is logged at Error (naming `source`) and gives null.
  static ResTable ParseResTable(std::string_view text, std::string_view source);

  // Routes the "DataManager" calls elsewhere (a tool or test holding its own
  // Lua state); an empty function restores the call through the Lua host.
  static void SetDataManagerCall(DataManagerCall call);

 private:
  struct Index;
  void ParseConfig();
  void SetTable(ResTable table);

  bool isBaseDataInit_ = false;
  ResTable resData_;
  std::shared_ptr<const Index> index_;
};
