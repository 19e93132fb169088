/*
 * Gives native code and Lua scripts a set of static helpers that hold no state of their own. Calls
 * into Lua check the module name, fetch the manager from the facade anew each time and hand the
 * work to it, so they quietly do nothing while there is none. Values coming back are converted by
 * kind, with two families that differ in rounding: the Lua-prefixed ones truncate or narrow, the
 * plain ones round. The scene helpers accept none objects and return none, except AddClick, which
 * throws.
 */
#include "lua_host/Util.h"

#include <chrono>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <memory>

#include "config_data/GuideDataTool.h"
#include "core/facade/AppFacade.h"
#include "core/log/ClientLogger.h"
#include "core/startup/Main.h"
#include "engine/assets/Resources.h"
#include "engine/base/Convert.h"
#include "engine/base/Log.h"
#include "engine/base/Parse.h"
#include "engine/base/Random.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaTable.h"
#include "engine/net/Md5.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Component.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "lua_host/AppConst.h"
#include "lua_host/LuaManager.h"

namespace OmbrelScript {

using engine::Variant;
using Kind = engine::Variant::Kind;

namespace {

// The runtime's Convert.ToInt64 / ToInt32 of an object (numbers rounded half
// to even, texts parsed as integers).
int64_t ConvertToLong(const Variant& o, bool narrow) {
  switch (o.kind()) {
    case Kind::Null: return 0;
    case Kind::Bool: return o.as<bool>() ? 1 : 0;
    case Kind::Int: return o.as<int32_t>();
    case Kind::Long: {
      int64_t v = o.as<int64_t>();
      // Only a 64-bit value needs this check: 2147483648 throws for Int but passes through Long
      // unchanged.
      if (narrow && (v < INT32_MIN || v > INT32_MAX))
        throw engine::OverflowException("Value was either too large or too small for an Int32.");
      return v;
    }
    case Kind::String: return narrow ? engine::ParseInt32(o.str()) : engine::ParseInt64(o.str());
    default: {
      // Every kind not handled above goes through double. 2.5 becomes 2 and 3.5 becomes 4, the
      // even neighbour in each case.
      double d = o.ToDouble();  // InvalidCastException for non-numbers
      return narrow ? engine::ConvertToInt32(d) : engine::ConvertToInt64(d);
    }
  }
}

// "ns::Class::Method(args)" -> ("ns.Class", "Method").
void SplitFrameName(const std::string& demangled, std::string& className, std::string& method) {
  // For "A::B::F(int)" the text before the bracket is "A::B::F", giving method "F" and class
  // "A.B". A name without a bracket is used whole, and one without "::" leaves className as the
  // caller passed it.
  std::string name = demangled.substr(0, demangled.find('('));
  size_t sep = name.rfind("::");
  if (sep == std::string::npos) {
    method = name;
    return;
  }
  method = name.substr(sep + 2);
  className = name.substr(0, sep);
  for (size_t p; (p = className.find("::")) != std::string::npos;) className.replace(p, 2, ".");
}

}  // namespace

std::string Util::DebugInfo::GetStackInfo(int maxFrames) {
  void* frames[64];
  // At most 64 frames are captured and the first is dropped, so a larger maxFrames still yields no
  // more than 63.
  int count = ::backtrace(frames, 64);
  std::string out;
  // Frame 0 is this routine itself.
  for (int i = 1, shown = 0; i < count && shown < maxFrames; ++i, ++shown) {
    std::string className, method;
    Dl_info info{};
    // A frame without a known symbol is still written, with empty names, and counts towards
    // maxFrames.
    if (::dladdr(frames[i], &info) && info.dli_sname) {
      int status = 0;
      // __cxa_demangle returns malloc'd memory, so it must be released with free, not delete. For
      // a name it cannot demangle, such as a plain C function, the raw symbol is used.
      std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status),
                                                      std::free);
      SplitFrameName(status == 0 && demangled ? demangled.get() : info.dli_sname, className, method);
    }
    out += "\r\n FileName= fullname=" + className + " function=" + method + " FileLineNumber=0";
  }
  return out;
}

engine::Ref<LuaManager> Util::Manager() {
  // By its registered short name: the typed lookup spells the type's name on
  // every call, and every Lua call by name from native code comes through here.
  const engine::Variant m = OmbrelClient::Framework::AppFacade::Instance().GetManager(std::string("LuaManager"));
  return m.isNull() ? engine::Ref<LuaManager>() : m.as<engine::Ref<LuaManager>>();
}

// Only the module name is checked; an empty function name goes on to the manager.
bool Util::CheckModule(const std::string& module) {
  if (!module.empty()) return true;
  ClientLogger::Error("CallMethod Error : module is None!");
  return false;
}

std::optional<std::vector<Variant>> Util::TryCallMethod(const std::string& module, const std::string& func,
                                                        const std::vector<Variant>& args) {
  if (!CheckModule(module)) return std::nullopt;
  auto lua = Manager();
  if (!lua) return std::nullopt;
  // The manager looks the function up by one dotted path, such as "GuideViewCtrl.Show".
  return lua->TryCallFunction(module + "." + func, args);
}

std::vector<Variant> Util::CallMethod(const std::string& module, const std::string& func,
                                      const std::vector<Variant>& args) {
  // Turns "could not be called" into an empty list, which then looks the same as a function that
  // returned nothing. Callers that must tell them apart need TryCallMethod.
  return TryCallMethod(module, func, args).value_or(std::vector<Variant>());
}

void Util::CallMethodT(const std::string& module, const std::string& func, const std::vector<Variant>& args) {
  if (!CheckModule(module)) return;
  if (auto lua = Manager()) lua->CallFunctionT(module, func, args);
}

void Util::CallViewFunc(const std::string& module, const std::string& func, const std::vector<Variant>& args) {
  if (!CheckModule(module)) return;
  if (auto lua = Manager()) lua->CallViewFunc(module, func, args);
}

void Util::CallControlFunc(const std::string& module, const std::string& func, const std::vector<Variant>& args) {
  if (!CheckModule(module)) return;
  if (auto lua = Manager()) lua->CallControlFunc(module, func, args);
}

Variant Util::GetVariable(const std::string& varName) {
  auto lua = Manager();
  return lua ? lua->GetVariable(varName) : Variant();
}

// Does not go through CheckModule, so an empty or unknown module name is ignored without a log,
// and no table is created for it.
void Util::SetVariable(const std::string& module, const std::string& name, const Variant& value) {
  auto lua = Manager();
  if (!lua) return;
  auto table = lua->GetTable(module);
  if (table && !table->IsNull()) table->Set(std::string_view(name), value);
}

int32_t Util::LuaInt(const Variant& param) { return engine::ToInt32(param.ToDouble()); }

float Util::LuaFloat(const Variant& param) { return static_cast<float>(param.ToDouble()); }

// Texts and numbers follow different rules: the number 1 is true, as is any other non-zero value,
// but the text "1" is not a boolean word and throws.
bool Util::LuaBool(const Variant& param) {
  switch (param.kind()) {
    case Kind::Null: return false;
    case Kind::Bool: return param.as<bool>();
    case Kind::String: return engine::ParseBool(param.str());
    default: return param.ToDouble() != 0.0;
  }
}

std::string Util::LuaString(const Variant& param) { return param.ToString(); }

std::optional<std::vector<int32_t>> Util::LuaIntArray(const Variant& param) {
  if (!param.is<std::shared_ptr<engine::lua::LuaTable>>()) return std::nullopt;
  auto table = param.as<std::shared_ptr<engine::lua::LuaTable>>();
  // A missing table gives nullopt, while an existing empty one gives an empty list.
  if (!table || table->IsNull()) return std::nullopt;
  const int n = table->Length();
  std::vector<int32_t> out;
  out.reserve(static_cast<size_t>(n));
  // Lua sequences start at 1, so t[1] lands at out[0]. One element that does not convert throws
  // and the whole list is lost.
  for (int i = 1; i <= n; ++i) out.push_back(LuaInt(table->Get(i)));
  return out;
}

// Rounds where LuaInt truncates: 3.7 gives 4 here and 3 there. The cast loses nothing because the
// narrow conversion has already checked the range.
int32_t Util::Int(const Variant& o) { return static_cast<int32_t>(ConvertToLong(o, true)); }

int64_t Util::Long(const Variant& o) { return ConvertToLong(o, false); }

float Util::Float(const Variant& o) {
  // The value is narrowed to float before it is rounded, so the rounding sees the float's own
  // value. 0.125 is exact and lies halfway, giving 0.12; 0.375 gives 0.38.
  float f = o.kind() == Kind::String ? engine::ParseFloat(o.str()) : static_cast<float>(o.ToDouble());
  return static_cast<float>(engine::RoundHalfEven(static_cast<double>(f), 2));
}

void Util::LogDevice(const std::string& str) { engine::Debug::Log(str + "\r\n" + DebugInfo::GetStackInfo(7)); }

// The argument types choose the overload and with it the upper bound: Random(1, 3) gives 1 or 2,
// while Random(1.0f, 3.0f) may also give 3.
int32_t Util::Random(int32_t min, int32_t max) { return engine::Random::Range(min, max); }

float Util::Random(float min, float max) { return engine::Random::Range(min, max); }

std::string Util::Uid(const std::string& uid) {
  // Searches from the end: "10_20_7" gives "7", and a text ending in "_" gives an empty one.
  size_t sep = uid.rfind('_');
  return sep == std::string::npos ? uid : uid.substr(sep + 1);
}

int64_t Util::GetTime() {
  using namespace std::chrono;
  // Wall-clock time, which jumps when the system clock is set; a difference of two readings is
  // therefore no reliable duration.
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

engine::Ref<engine::GameObject> Util::Child(const engine::Ref<engine::Transform>& go, const std::string& subnode) {
  if (!go) return {};
  auto child = go->Find(subnode);
  return child ? child->gameObjectRef() : engine::Ref<engine::GameObject>();
}

engine::Ref<engine::GameObject> Util::Child(const engine::Ref<engine::GameObject>& go, const std::string& subnode) {
  return go ? Child(go->transformRef(), subnode) : engine::Ref<engine::GameObject>();
}

engine::Ref<engine::GameObject> Util::Peer(const engine::Ref<engine::Transform>& go, const std::string& subnode) {
  if (!go) return {};
  // The parent of a root is none, which Child turns into a none result, so no check is needed
  // here.
  return Child(go->parent(), subnode);
}

engine::Ref<engine::GameObject> Util::Peer(const engine::Ref<engine::GameObject>& go, const std::string& subnode) {
  return go ? Peer(go->transformRef(), subnode) : engine::Ref<engine::GameObject>();
}

std::string Util::md5(const std::string& source) { return engine::ToHexText(engine::Md5(source), false); }

std::string Util::md5file(const std::string& file) {
  // Whatever standard exception the read raises leaves as one engine type with the cause in its
  // text.
  try {
    return engine::ToHexText(engine::Md5OfFile(file), false);
  } catch (const std::exception& e) {
    throw engine::Exception(std::string("md5file() fail, error:") + e.what());
  }
}

void Util::ClearChild(const engine::Ref<engine::Transform>& go) {
  if (!go) return;
  // Going down from the last index keeps the remaining indexes valid even if a destroyed child
  // leaves the list at once.
  for (int i = go->childCount() - 1; i >= 0; --i) engine::Destroy(go->GetChild(i)->gameObjectRef());
}

void Util::ClearMemory() {
  engine::Resources::UnloadUnusedAssets();
  if (auto lua = Manager()) lua->LuaGC();
}

engine::Ref<engine::Component> Util::AddComponent(const engine::Ref<engine::GameObject>& go,
                                                   const std::string& assembly, const std::string& classname) {
  if (!go) return {};
  return go->AddComponent(assembly + "." + classname);
}

// The bundle check comes first, so -1 says nothing about the generated sources; -2 is returned
// only once the bundle check has passed or does not apply.
int32_t Util::CheckRuntimeFile() {
  if (!engine::Application::isEditor()) return 0;
  if (OmbrelClient::Framework::Main::useBundle()) {
    const std::string folder = engine::Application::dataPath() + "/StreamingAssets/assetbundles/";
    if (!engine::FileSystem::DirectoryExists(folder) || engine::FileSystem::GetFiles(folder).empty() ||
        !engine::FileSystem::Exists(folder + "files.txt"))
      return -1;
  }
  const std::string generated = OmbrelClient::Utils::AppConst::FrameworkRoot() + "/Generate";
  if (!engine::FileSystem::DirectoryExists(generated) || engine::FileSystem::GetFiles(generated, "*", true).empty())
    return -2;
  return 0;
}

std::string Util::GetGameObjectPath(const engine::Ref<engine::GameObject>& obj) {
  if (!obj) return std::string();
  std::string path;
  // Walks from the object up and puts each name in front: "/Buy", then "/Shop/Buy", then
  // "/UI/Shop/Buy". Siblings may share a name, so a path need not identify one object.
  for (engine::Transform* t = obj->transform(); t; t = t->parentRaw()) path = "/" + t->gameObject()->name() + path;
  return path;
}

void Util::AddClick(const engine::Ref<engine::GameObject>& go, const std::shared_ptr<engine::lua::LuaFunction>& luafuc) {
  if (!go) throw engine::NullReferenceException("AddClick: the object is none");
  // The handler holds its own share of the Lua function, keeping it alive as long as the handler
  // exists. Adding the same function twice makes a click call it twice, and a null one adds a
  // handler that does nothing.
  engine::UIEventListener::Get(go)->onClick.Add([luafuc](const engine::Ref<engine::GameObject>&) {
    if (luafuc) luafuc->Call();
  });
}

void Util::ShowGuideView(const std::string& guide_id, const engine::Variant& finishCallback) {
  if (OmbrelClient::Core::Model::GuideDataTool::CheckIfForceGuide(guide_id))
    CallMethod("GuideViewCtrl", "Show", {engine::Variant(guide_id), finishCallback});
}

// True as long as something is selected, wherever the pointer is.
bool Util::IsMousePosOnUI(engine::Vector3) { return static_cast<bool>(engine::UICamera::selectedObject()); }

}  // namespace OmbrelScript
