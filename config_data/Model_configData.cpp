#include "config_data/Model_configData.h"

#include <array>
#include <exception>
#include <unordered_map>

#include "config_data/BuffDataMgr.h"
#include "config_data/DamageDataMgr.h"
#include "config_data/HighEffectDataMgr.h"
#include "config_data/PerformDataMgr.h"
#include "config_data/ResRowFields.h"
#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TextCase.h"
#include "engine/data/JsonVariant.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaTable.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/runtime/Routine.h"
#include "engine/web/WebRequest.h"
#include "lua_host/LuaManager.h"
#include "lua_host/Util.h"
#include "resources/Q7QFileUtil.h"

// Row position by resource id, built once per table.
struct Model_configData::Index {
  std::unordered_map<std::string, size_t> rows;
};

namespace {

constexpr const char* kResFile = "game_res.txt";

// Where the "DataManager" calls of this client go; empty: through the Lua host.
struct DataManagerRouteStatics : OmbrelClient::ClientContext::Part {
  Model_configData::DataManagerCall call;
  // The row asker of the host's current state (see AskRow) and that state.
  engine::lua::LuaStateLink askerState;
  std::shared_ptr<engine::lua::LuaFunction> asker;
  // Handles of the rows answered last, held so that asking for one of them
  // again finds its handle alive instead of making and dropping a new one
  // each time. Holding them changes no answer: every ask still goes to Lua.
  std::array<std::shared_ptr<engine::lua::LuaTable>, 64> heldRows;
  size_t nextHeld = 0;
};

DataManagerRouteStatics& Route() { return OmbrelClient::ClientContext::Of<DataManagerRouteStatics>(); }

// One row asked of "DataManager"."GetItem" inside a single protected call: the
// function is looked up afresh at every call, in the same global table and
// with the same index rules as a lookup by its dotted path, so that a script
// that replaces the module or the function is heard at once; a module that is
// neither a table nor a userdata, or a field that is not a function, gives nil
// without a call, and so does an answer that is not a table.
constexpr std::string_view kRowAsker = R"(
local type = type
return function(name, key)
  local m = DataManager
  local kind = type(m)
  if kind ~= "table" and kind ~= "userdata" then return nil end
  local f = m.GetItem
  if type(f) ~= "function" then return nil end
  local row = f(name, key)
  if type(row) == "table" then return row end
  return nil
end
)";

Model_configData::DataManagerCall& DataManagerRoute() { return Route().call; }

std::vector<engine::Variant> AskDataManager(const std::string& function, const std::vector<engine::Variant>& args) {
  const auto& route = DataManagerRoute();
  if (route) return route(function, args);
  return OmbrelScript::Util::CallMethod("DataManager", function, args);
}

// The row through the Lua host: the asker is made once per state (a reload
// that brings a new state makes a new one), which spares every lookup the
// building of the dotted path, the separate protected call of the path
// lookup, the function's handle and the argument and result arrays.
std::shared_ptr<engine::lua::LuaTable> AskRow(const std::string& type, std::string_view key) {
  auto lua = OmbrelScript::Util::Manager();
  if (!lua) return nullptr;
  engine::lua::LuaState* state = lua->state();
  if (!state) return nullptr;
  auto& route = Route();
  if (route.askerState.get() != state || !route.asker || route.asker->IsNull()) {
    route.asker.reset();
    route.heldRows.fill(nullptr);
    auto made = state->DoString(kRowAsker, "=(configuration rows)");
    if (!made.empty() && made[0].is<std::shared_ptr<engine::lua::LuaFunction>>())
      route.asker = made[0].as<std::shared_ptr<engine::lua::LuaFunction>>();
    route.askerState = state->link();
    if (!route.asker) return nullptr;
  }
  // The handle is held through the call: a script run by the call may reload.
  const auto asker = route.asker;
  auto row = asker->Invoke<std::shared_ptr<engine::lua::LuaTable>>(std::string_view(type), key);
  if (!row || row->IsNull()) return nullptr;
  // Only a handle that nobody else holds (just made, or about to go) is kept.
  if (row.use_count() == 1) route.heldRows[route.nextHeld++ % route.heldRows.size()] = row;
  return row;
}

// The first result when it is a live Lua table: nil, other kinds and released
// references count as missing.
std::shared_ptr<engine::lua::LuaTable> FirstTable(const std::vector<engine::Variant>& results) {
  if (results.empty() || !results[0].is<std::shared_ptr<engine::lua::LuaTable>>()) return nullptr;
  auto table = results[0].as<std::shared_ptr<engine::lua::LuaTable>>();
  if (!table || table->IsNull()) return nullptr;
  return table;
}

// Reads the resource table, hands it to `store`, then runs the callback.
engine::Routine ReadResTable(std::string path, std::function<void(Model_configData::ResTable)> store,
                             std::function<void()> loadCallback) {
  std::string text;
  if (engine::Application::platform() == engine::RuntimePlatform::Android) {
    // The packaged content lies inside the application package: the web loader reads it.
    auto request = engine::WebRequest::Get(path);
    co_yield std::static_pointer_cast<engine::AsyncOperation>(request);
    if (request->isDone() && request->error().empty()) text = request->text();
    request->Dispose();
  } else {
    bool read = false;
    try {
      text = engine::FileSystem::ReadAllText(path);
      read = true;
    } catch (const std::exception& e) {
      ClientLogger::Error(e.what());
    }
    if (!read) co_return;
  }
  store(Model_configData::ParseResTable(text, path));
  if (loadCallback) loadCallback();
}

}  // namespace

Model_configData::Model_configData() = default;

Model_configData::~Model_configData() { mCoroutine.StopAllCoroutine(); }

void Model_configData::LoadGameResData(std::function<void()> loadCallback) {
  // Always the packaged copy: a downloaded file never replaces the resource table.
  std::string path = OmbrelClient::Utils::Q7QFileUtil::BundleContentPathNew() + kResFile;
  // The instance outlives the routine: its destructor stops its task group.
  mCoroutine.StartCoroutine(
      ReadResTable(std::move(path), [this](ResTable table) { SetTable(std::move(table)); }, std::move(loadCallback)));
}

void Model_configData::InitData(std::function<void()> finishCallback) {
  if (isBaseDataInit_) return;
  ParseConfig();
  if (finishCallback) finishCallback();
}

void Model_configData::ParseConfig() {
  // The record managers, in this order; each builds its records on first
  // request, so their set-up does nothing else.
  OmbrelClient::Core::Model::PerformDataMgr::Instance()->SingletonCreate();
  OmbrelClient::Core::Model::HighEffectDataMgr::Instance()->SingletonCreate();
  OmbrelClient::Core::Model::BuffDataMgr::Instance()->SingletonCreate();
  OmbrelClient::Core::Model::DamageDataMgr::Instance()->SingletonCreate();
}

Model_configData::ResTable Model_configData::ParseResTable(std::string_view text, std::string_view source) {
  const std::string where(source);
  engine::Variant parsed;
  try {
    parsed = engine::ParseJson(text, source);
  } catch (const engine::FormatException& e) {
    ClientLogger::Error("The resource table " + where + " is not valid JSON: " + e.what());
    return nullptr;
  }
  if (parsed.kind() != engine::Variant::Kind::Map) {
    ClientLogger::Error("The resource table " + where + " is not a JSON object");
    return nullptr;
  }
  for (const auto& [id, row] : parsed.map()) {
    if (row.kind() != engine::Variant::Kind::Map) {
      ClientLogger::Error("The resource table " + where + " has a row that is not an object: \"" + id + "\"");
      return nullptr;
    }
  }
  return parsed.mapPtr();
}

namespace {

// The table without the rows that the resource-table readers cannot take (a
// member that is an array, an object or a bool): each is logged and left out,
// so that every reader finds no row for its id.
Model_configData::ResTable WithoutBadRows(Model_configData::ResTable table) {
  auto bad = [](const engine::Variant& row) {
    return row.kind() == engine::Variant::Kind::Map ? OmbrelClient::Resource::ResRowBadMember(row.map())
                                                     : std::string();
  };
  size_t kept = 0;
  for (const auto& [id, row] : *table)
    if (bad(row).empty()) ++kept;
  if (kept == table->size()) return table;
  auto out = std::make_shared<engine::VariantMap>();
  out->reserve(kept);
  for (const auto& [id, row] : *table) {
    if (std::string member = bad(row); !member.empty()) {
      ClientLogger::Error("The resource table row \"" + id + "\" is left out: its member " + member +
                          " is neither a number nor a text");
      continue;
    }
    out->emplace_back(id, row);
  }
  return out;
}

}  // namespace

void Model_configData::SetTable(ResTable table) {
  std::shared_ptr<Index> index;
  if (table) table = WithoutBadRows(std::move(table));
  if (table) {
    index = std::make_shared<Index>();
    index->rows.reserve(table->size());
    // A repeated id keeps its last row, as assigning into a dictionary does.
    for (size_t i = 0; i < table->size(); ++i) index->rows[(*table)[i].first] = i;
  }
  resData_ = std::move(table);
  index_ = std::move(index);
}

Model_configData::ResTable Model_configData::GetResData() { return Instance()->resData_; }

Model_configData::ResRow Model_configData::GetResDataById(const std::string& id) {
  const auto& self = Instance();
  if (!self->resData_ || !self->index_) return nullptr;
  auto it = self->index_->rows.find(engine::ToLowerAscii(id));
  if (it == self->index_->rows.end()) return nullptr;
  const engine::Variant& row = (*self->resData_)[it->second].second;
  return row.kind() == engine::Variant::Kind::Map ? row.mapPtr() : nullptr;
}

std::shared_ptr<engine::lua::LuaTable> Model_configData::Get_configData_X(const std::string& type) {
  auto table = FirstTable(AskDataManager("GetTable", {engine::Variant(type)}));
  if (!table) ClientLogger::Error("配置文件和客户端不匹配，请装新版本! table= " + type);
  return table;
}

std::shared_ptr<engine::lua::LuaTable> Model_configData::Get_configData_byId(const std::string& type,
                                                                             OmbrelClient::Utils::NullableText unikey) {
  if (!OmbrelClient::Utils::StringUtils::CheckValid(unikey)) return nullptr;
  if (!DataManagerRoute()) return AskRow(type, unikey.view());
  return FirstTable(AskDataManager("GetItem", {engine::Variant(type), engine::Variant(unikey.view())}));
}

bool Model_configData::IsBaseDataInit() { return Instance()->isBaseDataInit_; }

void Model_configData::set_IsBaseDataInit(bool value) { Instance()->isBaseDataInit_ = value; }

Model_configData::ResTable Model_configData::resData() { return Instance()->resData_; }

void Model_configData::set_resData(ResTable value) { Instance()->SetTable(std::move(value)); }

void Model_configData::SetDataManagerCall(DataManagerCall call) { DataManagerRoute() = std::move(call); }
