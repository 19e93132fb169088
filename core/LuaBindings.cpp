/*
 * Exposes the core classes to Lua. The first part defines adapter types for arguments that Lua
 * passes more loosely than C++ accepts, and their Stack specialisations convert them from the Lua
 * stack; wrappers in the Register functions then unwrap them and call the real method. Callbacks
 * from the download worker take a separate path: they are posted to the main-thread queue, because
 * the Lua state must not be touched from another thread. RegisterCoreLuaTypes runs the groups, and
 * the names given there are the interface that scripts depend on.
 */
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Registration.h"
#include "core/bases/MobaMono.h"
#include "core/bases/MsgMono.h"
#include "core/bases/NewMono.h"
#include "core/bus/ActionParam.h"
#include "core/bus/MobaMessage.h"
#include "core/bus/MobaMessageType.h"
#include "core/bus/NotiData.h"
#include "core/facade/AppFacade.h"
#include "core/log/Logger.h"
#include "core/settings/DateTime.h"
#include "core/settings/FPSManager.h"
#include "core/settings/GlobalVariables.h"
#include "core/settings/ServerTime.h"
#include "core/settings/TimeUtils.h"
#include "core/startup/AppInitManager.h"
#include "core/startup/Main.h"
#include "core/tasks/CoroutineManager.h"
#include "core/tasks/Task.h"
#include "core/tasks/TaskManager.h"
#include "core/tasks/ThreadEvent.h"
#include "core/tasks/ThreadManager.h"
#include "core/tasks/TimeoutController.h"
#include "core/text/StringUtils.h"
#include "debug/pelkAnim.h"
#include "engine/base/Convert.h"
#include "engine/base/Exceptions.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaRoutine.h"
#include "engine/lua/Registry.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/ui/UITexture.h"
#include "engine/web/WebSecurity.h"

namespace {

using engine::Variant;
using engine::lua::LuaFunction;
using OmbrelClient::Utils::NullableText;

// ---- argument adapters (types of this file only) --------------------------

// A text argument that may be nil (the null text).
struct OptText {
  // Default construction leaves the null text, which is distinct from an empty text; the wrappers
  // pass it on so that StringUtils decides what null means.
  NullableText value;
};

// A separator character: a one-character text or a character code.
struct Sep {
  // Holds one byte, so a separator outside the single-byte range of the text encoding cannot be
  // represented.
  char c = 0;
};

// The one argument of StringUtils.CheckValid, which picks the overload by it.
struct CheckValidArg {
  // Tells which one of the three fields below was filled; the other two keep their defaults and
  // must not be read as input.
  enum class Kind { Text, Id, Array } kind = Kind::Text;
  std::string text;
  int32_t id = 0;
  std::vector<std::string> array;
};

using TaskState = OmbrelClient::Tasks::TaskManager::TaskState;

// What Lua sees as TaskState.Finished: the state's event, to which Lua
// functions are added and from which they are removed (ts.Finished:Add(f)).
class TaskFinishedEvent {
 public:
  // Takes a shared reference to the state, so an event object that a script has stored stays
  // usable after the script drops the state itself.
  explicit TaskFinishedEvent(std::shared_ptr<TaskState> state) : state_(std::move(state)) {}
  // nil adds nothing.
  void Add(TaskState::FinishedHandler handler) {
    // An empty handler is dropped here, so the event's list never receives an entry from this
    // method that could not be called.
    if (handler) state_->Finished.Add(std::move(handler));
  }
  // Takes out the last entry made from the same function; false when none.
  bool Remove(const TaskState::FinishedHandler& handler) { return handler && state_->Finished.Remove(handler); }
  int32_t Count() const { return static_cast<int32_t>(state_->Finished.Count()); }

 private:
  // The list of handlers belongs to the state, not to this object: two event objects made for the
  // same state add to and remove from one list.
  std::shared_ptr<TaskState> state_;
};

// A Lua function kept by native code on other threads: it is called, and
// released, on the main thread only (a Lua state is not to be touched from
// elsewhere), through the main-thread queue of the frame loop it was kept on.
class MainThreadLuaCallback {
 public:
  // Takes over the function reference; the queue is shared, so it remains available for the
  // release even if the frame loop that supplied it has ended.
  MainThreadLuaCallback(std::shared_ptr<LuaFunction> fn, std::shared_ptr<engine::MainThreadQueue> queue)
      : fn_(std::move(fn)), queue_(std::move(queue)) {}
  // The last owner may let go on the worker thread. The reference is therefore moved into a queued
  // job and dropped there, on the main thread. The lambda is mutable because reset changes its
  // captured copy.
  ~MainThreadLuaCallback() {
    if (queue_) queue_->Post([fn = std::move(fn_)]() mutable { fn.reset(); });
  }
  // Not copyable: a copy would hold a second reference to the Lua function with a release of its
  // own. Owners share one object through shared_ptr instead.
  MainThreadLuaCallback(const MainThreadLuaCallback&) = delete;
  MainThreadLuaCallback& operator=(const MainThreadLuaCallback&) = delete;

  // Any thread: the call with the notice runs in a later frame, in posting order.
  static void Post(const std::shared_ptr<MainThreadLuaCallback>& self, const NotiData& data) {
    if (!self->queue_) return;
    // Captures self so that the callback outlives the wait in the queue, and copies data because
    // the worker's notice is only passed by reference and may be gone by the time the job runs.
    self->queue_->Post([self, data] {
      // Tested when the job runs, not when it is posted, as the function may have become unusable
      // in between. Lua receives a notice object of its own, which it may keep.
      if (self->fn_ && !self->fn_->IsNull()) self->fn_->Invoke<void>(std::make_shared<NotiData>(data));
    });
  }

 private:
  std::shared_ptr<LuaFunction> fn_;
  // Chosen once, when the callback is created; all later calls and the final release go through
  // this same queue.
  std::shared_ptr<engine::MainThreadQueue> queue_;
};

// A splitter's empty result is its null result: nil in Lua.
template <class T>
std::optional<std::vector<T>> NilIfEmpty(std::vector<T> v) {
  // A script has to test the result for nil before taking its length or iterating; it never
  // receives an empty table from a wrapper that uses this function.
  if (v.empty()) return std::nullopt;
  return std::optional<std::vector<T>>(std::move(v));
}

}  // namespace

namespace engine::lua {

// Lets a text parameter accept nil. Score rates the stack value exactly as for a plain text, Get
// converts it, and Pass hands the converted holder to the bound function.
template <>
struct Stack<OptText> {
  using Holder = OptText;
  static int Score(lua_State* L, int i) { return Stack<std::string>::Score(L, i); }
  static OptText Get(lua_State* L, int i) {
    auto t = TypeOf(L, i);
    // None is an argument left out at the end of the call, so f() and f(nil) both give the null
    // text instead of an argument error.
    if (t == LuaType::Nil || t == LuaType::None) return OptText{};
    return OptText{NullableText(CheckString(L, i))};
  }
  static OptText& Pass(OptText& h) { return h; }
};

// Accepts both ways of writing a separator in scripts: "," and 44 lead to the same character.
template <>
struct Stack<Sep> {
  using Holder = Sep;
  static int Score(lua_State* L, int i) {
    auto t = TypeOf(L, i);
    if (t == LuaType::Number) return kExact;
    // The size counts bytes, so an empty text, a longer text and a multi-byte UTF-8 character do
    // not match.
    if (t == LuaType::String && ToStringView(L, i).size() == 1) return kExact;
    return kNoMatch;
  }
  static Sep Get(lua_State* L, int i) {
    auto t = TypeOf(L, i);
    // A character code is converted to an integer and then narrowed to one byte: 44 becomes ','.
    if (t == LuaType::Number) return Sep{static_cast<char>(engine::ToInt32(CheckNumber(L, i)))};
    if (t == LuaType::String) {
      auto s = ToStringView(L, i);
      // Checked again here, so the conversion does not depend on Score having been asked first;
      // other lengths fall through to the error.
      if (s.size() == 1) return Sep{s[0]};
    }
    ThrowArgumentError(L, i, "a one-character text or a character code");
  }
  static Sep& Pass(Sep& h) { return h; }
};

// Folds the three overloads of CheckValid into one argument type, so the choice among them is made
// by the Lua type of the value and not by overload scoring.
template <>
struct Stack<CheckValidArg> {
  using Holder = CheckValidArg;
  static int Score(lua_State* L, int i) {
    switch (TypeOf(L, i)) {
      case LuaType::String:
      case LuaType::Number:
      case LuaType::Table:
        // The three types rate alike, and a table's contents are not looked at here; its elements
        // are converted in Get.
        return kExact;
      default:
        return kNoMatch;
    }
  }
  static CheckValidArg Get(lua_State* L, int i) {
    CheckValidArg a;
    // Decides by the value's actual Lua type: the text "12" is treated as a text and the number 12
    // as an id, although Lua can convert between them.
    switch (TypeOf(L, i)) {
      case LuaType::String:
        a.kind = CheckValidArg::Kind::Text;
        // Copied, because the view points into memory owned by Lua, while the argument must own
        // its text.
        a.text = std::string(ToStringView(L, i));
        return a;
      case LuaType::Number:
        a.kind = CheckValidArg::Kind::Id;
        a.id = engine::ToInt32(CheckNumber(L, i));
        return a;
      case LuaType::Table:
        a.kind = CheckValidArg::Kind::Array;
        a.array = Stack<std::vector<std::string>>::Get(L, i);
        return a;
      default:
        // Nil ends here too: unlike the OptText parameters, CheckValid does not take a missing
        // value.
        ThrowArgumentError(L, i, "a table of texts, a text or a number");
    }
  }
  static CheckValidArg& Pass(CheckValidArg& h) { return h; }
};

}  // namespace engine::lua

namespace OmbrelClient {

namespace {

using engine::lua::Registry;

// Binds the start-up classes and the server clock. Members bound with an address give Lua the C++
// variable itself, while those bound with functions run them on each access.
void RegisterFramework(Registry& r) {
  using namespace OmbrelClient::Framework;

  // Fields as the type registry declares them (core/CoreTypes.cpp).
  r.Class<WebInfo>("OmbrelClient.Framework.WebInfo").ReflectedFields();

  // Of the registered fields just LoadFromBundle is taken over by reflection; webInfo is bound by
  // hand for the reason given below. Properties with a single function can be read but not
  // assigned; PackageType and scriptVersion also have a setter.
  r.Class<Main>("OmbrelClient.Framework.Main")
      .Base<engine::Component>()
      .ReflectedFields({"LoadFromBundle"})
      // The record itself (aliasing the component), so that Lua edits the
      // component's settings and not a copy; assigning copies a record in.
      .Property(
          "webInfo", [](Main& m) { return std::shared_ptr<WebInfo>(m.shared_from_this(), &m.webInfo); },
          [](Main& m, const WebInfo& w) { m.webInfo = w; })
      .StaticField("Instance", &Main::Instance)
      .StaticField("json_Serverlist", &Main::json_Serverlist)
      .StaticProperty("useBundle", &Main::useBundle)
      .StaticProperty("useServerIP", &Main::useServerIP)
      .StaticProperty("useServerPort", &Main::useServerPort)
      .StaticProperty("useUpdateMode", &Main::useUpdateMode)
      .StaticProperty("WebUrl", &Main::WebUrl)
      .StaticProperty("PackageType", &Main::PackageType, &Main::set_PackageType)
      .StaticProperty("scriptVersion", &Main::scriptVersion, &Main::set_scriptVersion)
      .StaticProperty("useGuide", &Main::useGuide)
      .StaticProperty("useLog", &Main::useLog)
      .StaticProperty("LogLevel", &Main::LogLevel)
      .StaticProperty("useFPS", &Main::useFPS)
      .StaticProperty("useMem", &Main::useMem)
      .StaticProperty("useTestMode", &Main::useTestMode)
      .StaticMethod("GetTestPlayer", &Main::GetTestPlayer)
      .StaticMethod("GetTestHeroes", &Main::GetTestHeroes)
      .StaticMethod("GetTestScene", &Main::GetTestScene)
      .StaticMethod("GetTestBattleMode", &Main::GetTestBattleMode)
      .StaticMethod("GetTestRobot", &Main::GetTestRobot)
      .StaticMethod("GetTestTargetPlayer", &Main::GetTestTargetPlayer)
      .StaticMethod("GetTestTargetHerolist", &Main::GetTestTargetHerolist)
      .StaticMethod("GetBuffByHit", &Main::GetBuffByHit)
      .StaticMethod("GetHighEffByHit", &Main::GetHighEffByHit)
      .StaticMethod("GetBuffByStart", &Main::GetBuffByStart)
      .StaticMethod("GetHighEffByStart", &Main::GetHighEffByStart)
      .StaticMethod("CheckDebugSkill", &Main::CheckDebugSkill)
      .Method("Reload_Main", &Main::Reload_Main)
      .Method("StartGetServerList", &Main::StartGetServerList)
      .Method("GetAnnouncement", &Main::GetAnnouncement)
      .Method("GetLoginBg", &Main::GetLoginBg)
      .Method("GetDownBg", &Main::GetDownBg)
      .Method("Restart_Main", &Main::Restart_Main)
      .StaticMethod("SetServerlist", &Main::SetServerlist)
      .StaticMethod("GetServerHostAndPort", &Main::GetServerHostAndPort);

  // isQuitApp and isStartApp are bound as the manager's own fields, so a script that changes them
  // affects the guards in StartApp, Update and QuiteApp. CheckNeedHotFix returns nothing to Lua,
  // because the binding starts the routine itself.
  r.Class<AppInitManager>("OmbrelClient.Framework.AppInitManager")
      .Base<engine::Component>()
      .Method("GetGameConfig", &AppInitManager::GetGameConfig)
      // The server configuration step, started as a step routine on the manager.
      .Method("CheckNeedHotFix", [](AppInitManager& m) { m.StartCoroutine(m.CheckNeedHotFix()); })
      .Field("isQuitApp", &AppInitManager::isQuitApp)
      .Field("isStartApp", &AppInitManager::isStartApp)
      .StaticMethod("CheckDataVersionExist", &AppInitManager::CheckDataVersionExist)
      .StaticMethod("GetDataVersionNo", &AppInitManager::GetDataVersionNo)
      .StaticMethod("GetDataVersionPrefix", &AppInitManager::GetDataVersionPrefix)
      .StaticMethod("CheckVersionUpdate", &AppInitManager::CheckVersionUpdate)
      .StaticMethod("GetUpdateList", &AppInitManager::GetUpdateList);

  // CurrentTime and CurrentDateTime are read without parentheses and are computed anew on each
  // read; the combat time goes through ordinary calls.
  r.Class<ServerTime>("OmbrelClient.Framework.ServerTime")
      .Base<engine::Component>()
      .StaticProperty("CurrentTime", &ServerTime::CurrentTime)
      .StaticProperty("CurrentDateTime", &ServerTime::CurrentDateTime)
      .StaticMethod("SetCombatTime", &ServerTime::SetCombatTime)
      .StaticMethod("GetCombatTime", &ServerTime::GetCombatTime);
}

// The download worker's jobs and notices, and the two members of the worker
// that Lua sees. A job's notices reach a Lua callback on the main thread, in
// the order the worker sent them, during the frames after; its notice object
// holds evName and evParams. evParams of a job is assigned as a whole table
// (reading it gives a copy). CheckValidationResult takes what Lua can hold of
// a certificate check, the policy errors as their flags number (0 none, 1 no
// certificate, 2 name mismatch, 4 chain errors; any sum), optionally after
// the sender, the certificate and the chain, which Lua has no objects for
// and which play no part: true only for 0.
void RegisterWorker(Registry& r) {
  using namespace OmbrelClient::Framework;

  // Scripts build jobs themselves, hence the constructor and the plain fields.
  r.Class<ThreadEvent>("ThreadEvent")
      .Constructor<>()
      .Field("Key", &ThreadEvent::Key)
      .Field("evParams", &ThreadEvent::evParams);
  // Has no constructor and only getters: scripts receive notices through their callback and cannot
  // create or alter them.
  r.Class<NotiData>("NotiData")
      .Property("evName", [](const NotiData& d) { return d.evName; })
      .Property("evParams", [](const NotiData& d) { return d.evParams; });

  // One body serves both overloads below. It takes a double because that is how the number arrives
  // from Lua; 0 leaves the certificate's default flags, whereas 4 or 7 or an unknown number sets
  // them to -1, so that every bit is set.
  auto check = [](double policyErrors) {
    engine::ServerCertificate c;
    // Any number but 0 stands for some policy error, also one that names no known flag.
    if (policyErrors != 0) c.policyErrors = static_cast<engine::SslPolicyErrors>(-1);
    return ThreadManager::CheckValidationResult(c);
  };
  r.Class<ThreadManager>("OmbrelClient.Framework.ThreadManager")
      .Base<engine::Component>()
      // The manager registered with the facade; nil when there is none.
      .StaticProperty("Instance", [] { return AppFacade::Instance().GetManager<ThreadManager>(); })
      .Method("AddEvent",
              [](ThreadManager& m, const std::shared_ptr<ThreadEvent>& ev, std::shared_ptr<LuaFunction> fn) {
                // Must come before the job is dereferenced below; a nil job becomes an error in
                // the calling script.
                if (!ev) throw engine::ArgumentException("ThreadManager.AddEvent: no job");
                // Stays empty when no function is given or the calling thread has no frame loop.
                // The job is still added in both cases, but without notices to Lua.
                ThreadManager::ThreadSyncEvent callback;
                auto* loop = engine::FrameLoop::Current();
                if (fn && loop) {
                  // Held by shared_ptr so that copies of the callback refer to one kept function.
                  // When the last copy goes, the destructor sends the release to the main thread.
                  auto kept = std::make_shared<MainThreadLuaCallback>(std::move(fn), loop->mainThreadHandle());
                  callback = [kept](const NotiData& data) { MainThreadLuaCallback::Post(kept, data); };
                }
                // The job is passed by reference to the object it holds, while the callback is
                // handed over and is not used again here.
                m.AddEvent(*ev, std::move(callback));
              })
      .StaticMethod("CheckValidationResult", check)
      .StaticMethod("CheckValidationResult",
                    [check](const Variant&, const Variant&, const Variant&, double policyErrors) {
                      // The first three arguments are taken as Variant so that anything, nil
                      // included, can stand in their place; just the fourth is looked at.
                      return check(policyErrors);
                    });
}

// The settings, the frame rate and battle speed, and the variables shared with Lua.
void RegisterSettings(Registry& r) {
  using namespace OmbrelClient::Framework;
  // SetTimeScale and SetTimeScaleByIndex go through FPSManager's functions, whereas
  // mCurrentSpeedLevel is the bare variable: assigning it from Lua runs no function.
  r.Class<FPSManager>("OmbrelClient.Framework.FPSManager")
      .StaticMethod("SetTargetFPS", &FPSManager::SetTargetFPS)
      .StaticMethod("GetTimeScaleValue", &FPSManager::GetTimeScaleValue)
      .StaticMethod("GetTimeScale", &FPSManager::GetTimeScale)
      .StaticMethod("SetTimeScale", &FPSManager::SetTimeScale)
      .StaticMethod("SetTimeScaleByIndex", &FPSManager::SetTimeScaleByIndex)
      .StaticField("mCurrentSpeedLevel", &FPSManager::mCurrentSpeedLevel);
  // Lua sees an enumerator by name when it is listed here, so a new speed level needs an entry in
  // this table as well.
  r.Enum<BattleSpeedLevel>("OmbrelClient.Framework.BattleSpeedLevel",
                           {{"LevelSlow", BattleSpeedLevel::LevelSlow},
                            {"Level1", BattleSpeedLevel::Level1},
                            {"Level2", BattleSpeedLevel::Level2},
                            {"Level3", BattleSpeedLevel::Level3}});
  using G = GlobalVariables;
  // Bound by address, so C++ and Lua work on the same variables: a value written on one side is
  // what the other side reads next. Renaming one of the texts breaks the scripts that use it.
  r.Class<G>("OmbrelClient.Framework.GlobalVariables")
      .StaticField("fabaoChipId", &G::fabaoChipId)
      .StaticField("bossPosition", &G::bossPosition)
      .StaticField("prefabChapter", &G::prefabChapter)
      .StaticField("prefabLevel", &G::prefabLevel)
      .StaticField("mark", &G::mark)
      .StaticField("WhenLogin", &G::WhenLogin)
      .StaticField("whenLogin_Time", &G::whenLogin_Time)
      .StaticField("Arena_WhenGetCooltime", &G::Arena_WhenGetCooltime)
      .StaticField("Shop_WhenGetItems_1", &G::Shop_WhenGetItems_1)
      .StaticField("Shop_WhenGetItems_2", &G::Shop_WhenGetItems_2)
      .StaticField("Shop_WhenGetItems_3", &G::Shop_WhenGetItems_3)
      .StaticField("Shop_WhenGetItems_4", &G::Shop_WhenGetItems_4)
      .StaticField("Shop_WhenGetItems_5", &G::Shop_WhenGetItems_5)
      .StaticField("Shop_WhenGetItems_6", &G::Shop_WhenGetItems_6)
      .StaticField("Shop_WhenGetItems_7", &G::Shop_WhenGetItems_7)
      .StaticField("PropertySkillTime", &G::PropertySkillTime)
      .StaticField("isExit", &G::isExit)
      .StaticField("needCheckUpdate", &G::needCheckUpdate)
      .StaticField("pixelHeight", &G::pixelHeight)
      .StaticField("pixelWidth", &G::pixelWidth)
      .StaticField("useSDK", &G::useSDK)
      .StaticField("useCommonSDK", &G::useCommonSDK);
}

void RegisterMessages(Registry& r) {
  using namespace OmbrelClient::Message;

  // The constructors take three, four or six arguments; there is no form with five. Type, id,
  // parameter and unit are fixed once the message is built, while notifyView can still be changed.
  r.Class<MobaMessage>("OmbrelClient.Message.MobaMessage")
      .Constructor<MobaMessageType, int32_t, Variant>()
      .Constructor<MobaMessageType, int32_t, Variant, float>()
      .Constructor<MobaMessageType, int32_t, Variant, float, int32_t, bool>()
      .Property("MessageType", &MobaMessage::MessageType)
      .Property("ID", &MobaMessage::ID)
      .Property("Param", &MobaMessage::Param)
      .Property("UnitID", &MobaMessage::UnitID)
      .Field("notifyView", &MobaMessage::notifyView)
      .Method("IsDelayExec", &MobaMessage::IsDelayExec);
  r.Enum<MobaMessageType>("OmbrelClient.Message.MobaMessageType",
                          {{"Client", MobaMessageType::Client}, {"WebCode", MobaMessageType::WebCode}});

  // The two parameters are Variants, so a script may put values of different kinds into them; all
  // three members remain changeable after construction.
  r.Class<ActionParam>("OmbrelClient.Message.ActionParam")
      .Constructor<int32_t, Variant, Variant>()
      .Field("event_id", &ActionParam::event_id)
      .Field("param1", &ActionParam::param1)
      .Field("param2", &ActionParam::param2);
}

void RegisterBehaviourBases(Registry& r) {
  // Starts the chain NewMono, MsgMono, MobaMono. Each class registers its own members and names
  // its parent, through which it takes over the rest, so a shared member belongs in the lowest
  // class that has it.
  r.Class<NewMono>("NewMono")
      .Base<engine::Component>()
      .StaticMethod("time2Frame", &NewMono::time2Frame)
      .StaticMethod("frame2Time", &NewMono::frame2Time)
      .Property("trans", &NewMono::trans)
      .Property("pelkAnim", &NewMono::pelkAnim);
  r.Class<MsgMono>("MsgMono").Base<NewMono>().Method("broadCastMsg", &MsgMono::broadCastMsg);
  // The message numbers are bound as constants from the C++ values, so scripts follow a
  // renumbering without being edited, provided they use the names.
  r.Class<MobaMono>("MobaMono")
      .Base<MsgMono>()
      .Constant("MSG_BORN", Variant(MobaMono::MSG_BORN))
      .Constant("MSG_KILL", Variant(MobaMono::MSG_KILL))
      .Constant("MSG_DIE", Variant(MobaMono::MSG_DIE))
      .Constant("MSG_REBORN", Variant(MobaMono::MSG_REBORN))
      .Constant("MSG_UPDATE_MOVE_TARGET", Variant(MobaMono::MSG_UPDATE_MOVE_TARGET))
      .Constant("MSG_ENTER_GRASS", Variant(MobaMono::MSG_ENTER_GRASS))
      .Constant("MSG_LEAVE_GRASS", Variant(MobaMono::MSG_LEAVE_GRASS))
      .Constant("MSG_BECOME_INVISIBLE", Variant(MobaMono::MSG_BECOME_INVISIBLE))
      .Constant("MSG_BECOME_VISIBLE", Variant(MobaMono::MSG_BECOME_VISIBLE));
}

void RegisterTasks(Registry& r) {
  using namespace OmbrelClient::Tasks;

  // Lua holds tasks and hands them back to their group; it sees no members.
  r.Class<Task>("");
  // Registered because TaskState.Finished returns this type; scripts obtain it from there and have
  // no constructor for it.
  r.Class<TaskFinishedEvent>("")
      .Method("Add", &TaskFinishedEvent::Add)
      .Method("Remove", &TaskFinishedEvent::Remove)
      .Property("Count", &TaskFinishedEvent::Count);

  // The group owns what it starts: a script keeps the returned task and passes it back to stop,
  // pause or resume that one, while the All methods need no task.
  r.Class<CoroutineManager>("OmbrelClient.Tasks.CoroutineManager")
      .Constructor<>()
      .Method("StartCoroutine",
              [](CoroutineManager& m, engine::Routine routine, bool autoStart) {
                // The routine is moved into the group, since it is handed over for running and not
                // shared. The one-argument form below leaves the autoStart choice to the C++
                // method.
                return m.StartCoroutine(std::move(routine), autoStart);
              })
      .Method("StartCoroutine",
              [](CoroutineManager& m, engine::Routine routine) { return m.StartCoroutine(std::move(routine)); })
      .Method("StopCoroutine", &CoroutineManager::StopCoroutine)
      .Method("PauseCoroutine", &CoroutineManager::PauseCoroutine)
      .Method("ResumeCoroutine", &CoroutineManager::ResumeCoroutine)
      .Method("PauseAllCoroutine", &CoroutineManager::PauseAllCoroutine)
      .Method("ResumeAllCoroutine", &CoroutineManager::ResumeAllCoroutine)
      .Method("StopAllCoroutine", &CoroutineManager::StopAllCoroutine);

  // Built from a routine that a script supplies, and driven by Start, Pause, Unpause and Stop.
  // Reading Finished makes a new event object each time, so two reads do not give the same object,
  // yet both reach the same handlers. It relies on the state being owned by a shared_ptr, which
  // shared_from_this requires.
  r.Class<TaskState>("OmbrelClient.Tasks.TaskManager.TaskState")
      .Constructor<engine::Routine>()
      .Method("Start", &TaskState::Start)
      .Method("Pause", &TaskState::Pause)
      .Method("Unpause", &TaskState::Unpause)
      .Method("Stop", &TaskState::Stop)
      .Property("Running", &TaskState::Running)
      .Property("Paused", &TaskState::Paused)
      // The running wrapper's handle; nil before Start.
      .Property("Routine",
                [](const TaskState& s) {
                  return s.mCoroutine ? std::optional<engine::Coroutine>(s.mCoroutine) : std::nullopt;
                })
      .Property("Finished",
                [](TaskState& s) { return std::make_shared<TaskFinishedEvent>(s.shared_from_this()); });
}

void RegisterUtils(Registry& r) {
  using namespace OmbrelClient::Utils;
  using SU = StringUtils;

  // Bound directly, without the nil-accepting text adapter that the StringUtils wrappers below
  // use.
  r.Class<Logger>("OmbrelClient.Utils.Logger")
      .StaticMethod("Debug", &Logger::Debug)
      .StaticMethod("Warn", &Logger::Warn)
      .StaticMethod("Error", &Logger::Error);

  // Most entries follow one pattern: OptText turns nil into the null text, Sep gives the
  // separator's character, and NilIfEmpty turns a list without items into nil. Functions that
  // return a single value pass it through unchanged. A new splitter should use the same adapters,
  // so that scripts can test its result in the same way.
  r.Class<StringUtils>("OmbrelClient.Utils.StringUtils")
      .StaticMethod("CheckValid",
                    [](const CheckValidArg& a) {
                      switch (a.kind) {
                        case CheckValidArg::Kind::Id: return SU::CheckValid(a.id);
                        case CheckValidArg::Kind::Array: return SU::CheckValid(a.array);
                        // Leaves the switch for the shared return below, so the lambda returns a
                        // value on every path, and Text, being the default kind, is what that
                        // return handles.
                        case CheckValidArg::Kind::Text: break;
                      }
                      return SU::CheckValid(NullableText(a.text));
                    })
      .StaticMethod("isEmpty", [](OptText s) { return SU::isEmpty(s.value); })
      .StaticMethod("isEquals", [](OptText a, OptText b) { return SU::isEquals(a.value, b.value); })
      .StaticMethod("IsValidConfigParam", [](OptText s) { return SU::IsValidConfigParam(s.value); })
      .StaticMethod("CheckValidSeparator", [](OptText s) { return SU::CheckValidSeparator(s.value); })
      .StaticMethod("Split", [](OptText s, Sep c) { return NilIfEmpty(SU::Split(s.value, c.c)); })
      .StaticMethod("SplitArr", [](OptText s, Sep a, Sep b) { return NilIfEmpty(SU::SplitArr(s.value, a.c, b.c)); })
      .StaticMethod("GetStringValue", [](OptText s, Sep c) { return NilIfEmpty(SU::GetStringValue(s.value, c.c)); })
      .StaticMethod("GetStringSeparator", [](OptText s) { return SU::GetStringSeparator(s.value); })
      .StaticMethod("GetStringSubVo", [](OptText s, Sep c) { return NilIfEmpty(SU::GetStringSubVo(s.value, c.c)); })
      .StaticMethod("GetStringSubVo2", [](OptText s, Sep c) { return NilIfEmpty(SU::GetStringSubVo2(s.value, c.c)); })
      .StaticMethod("GetValueString", [](OptText s) { return SU::GetValueString(s.value); })
      .StaticMethod("SplitVoString",
                    [](OptText s, const std::string& delimiter) {
                      // The delimiter is a whole text here, not a Sep, so it may be longer than
                      // one character.
                      return NilIfEmpty(SU::SplitVoString(s.value, delimiter));
                    })
      .StaticMethod("GetStringVo", [](OptText s) { return NilIfEmpty(SU::GetStringVo(s.value)); })
      .StaticMethod("GetWaveString", [](OptText s) { return NilIfEmpty(SU::GetWaveString(s.value)); })
      .StaticMethod("GetStringToInt", [](OptText s, Sep c) { return NilIfEmpty(SU::GetStringToInt(s.value, c.c)); })
      .StaticMethod("GetStringToInt",
                    [](OptText s, Sep a, Sep b) { return NilIfEmpty(SU::GetStringToInt(s.value, a.c, b.c)); })
      .StaticMethod("GetStringToFloat",
                    [](OptText s, Sep c) { return NilIfEmpty(SU::GetStringToFloat(s.value, c.c)); })
      .StaticMethod("GetStringValueListToInt",
                    [](OptText s, Sep c) { return NilIfEmpty(SU::GetStringValueListToInt(s.value, c.c)); })
      .StaticMethod("GetArrayStringToInt", [](OptText s) { return NilIfEmpty(SU::GetArrayStringToInt(s.value)); })
      .StaticMethod("GetArrayStringToFloat",
                    [](OptText s) { return NilIfEmpty(SU::GetArrayStringToFloat(s.value)); })
      .StaticMethod("GetStringValues",
                    [](OptText s, int32_t index, Sep a, Sep b) { return SU::GetStringValues(s.value, index, a.c, b.c); })
      .StaticMethod("GetStringValuesToInt",
                    [](OptText s, int32_t index, Sep a, Sep b) {
                      // The index is handed on as the script gave it, without converting from
                      // Lua's counting from 1; the same goes for the text and float forms.
                      return SU::GetStringValuesToInt(s.value, index, a.c, b.c);
                    })
      .StaticMethod("GetStringValuesToFloat",
                    [](OptText s, int32_t index, Sep a, Sep b) {
                      return SU::GetStringValuesToFloat(s.value, index, a.c, b.c);
                    })
      // The two outputs are the two results: local min, max = GetAttrRange(s).
      // The form with two placeholder arguments is the same call.
      .StaticMethod("GetAttrRange",
                    [](OptText s) {
                      // Both start at 0, so they have a defined value even if GetAttrRange leaves
                      // them alone. The tuple becomes two Lua results, as C++ output references
                      // have no counterpart in Lua.
                      int32_t lo = 0, hi = 0;
                      SU::GetAttrRange(s.value, lo, hi);
                      return std::make_tuple(lo, hi);
                    })
      .StaticMethod("GetAttrRange",
                    [](OptText s, const Variant&, const Variant&) {
                      // The placeholders serve to match calls written with three arguments; their
                      // values are ignored and the variables passed there are not changed.
                      int32_t lo = 0, hi = 0;
                      SU::GetAttrRange(s.value, lo, hi);
                      return std::make_tuple(lo, hi);
                    })
      .StaticMethod("GetMonsterList", [](OptText s) { return NilIfEmpty(SU::GetMonsterList(s.value)); })
      .StaticMethod("GetNoSuffixString", [](OptText s) { return SU::GetNoSuffixString(s.value); })
      .StaticMethod("GetRemoveStrString",
                    [](const std::vector<std::string>& list, OptText cha) {
                      // The list comes from a Lua table and must be given, while the text to
                      // remove may be nil.
                      return SU::GetRemoveStrString(list, cha.value);
                    })
      .StaticMethod("GetTailNoEnterStr", [](OptText s) { return SU::GetTailNoEnterStr(s.value); })
      .StaticMethod("formatCurrency", &SU::formatCurrency)
      .StaticMethod("FormatNumber", &SU::FormatNumber)
      .StaticMethod("FormatNumberPlus", &SU::FormatNumberPlus)
      .StaticMethod("FormatTimeInMinutes", &SU::FormatTimeInMinutes)
      .StaticMethod("ReturnMinute", &SU::ReturnMinute)
      .StaticMethod("IsNumber", [](OptText s, int32_t precision, int32_t scale) {
        // Precision and scale are passed through in this order, so swapping them in a script
        // changes the check without raising an error.
        return SU::IsNumber(s.value, precision, scale);
      })
      .StaticMethod("GetCharLength", [](OptText s) { return SU::GetCharLength(s.value); })
      .StaticMethod("ChecklbLengh", [](OptText s, int32_t max) { return SU::ChecklbLengh(s.value, max); })
      .StaticMethod("DumpObject", &SU::DumpObject);

  // The date values that the server clock and the time utilities give.
  r.Class<DateTime>("OmbrelClient.Utils.DateTime")
      .Constructor<>()
      .Constructor<int64_t>()
      .Constructor<int32_t, int32_t, int32_t>()
      .Constructor<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>()
      .Constructor<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>()
      .StaticProperty("Now", &DateTime::Now)
      .Property("Ticks", &DateTime::Ticks)
      .Property("Year", &DateTime::Year)
      .Property("Month", &DateTime::Month)
      .Property("Day", &DateTime::Day)
      .Property("Hour", &DateTime::Hour)
      .Property("Minute", &DateTime::Minute)
      .Property("Second", &DateTime::Second)
      .Property("Millisecond", &DateTime::Millisecond)
      .Property("DayOfWeek", &DateTime::DayOfWeek)
      .Property("Date", &DateTime::Date)
      .Method("AddTicks", &DateTime::AddTicks)
      .Method("ToString", &DateTime::ToString);

  // The two date conversions differ in unit: ConvertToDate is used with Unix seconds,
  // ConvertToDateInTicks with seconds multiplied by DateTime::TicksPerSecond, as
  // TimeDataTool::CurrentDateTime does.
  r.Class<TimeUtils>("OmbrelClient.Utils.TimeUtils")
      .StaticMethod("BinaryStamp", &TimeUtils::BinaryStamp)
      .StaticMethod("ConvertToDate", &TimeUtils::ConvertToDate)
      .StaticMethod("ConvertToDateInTicks", &TimeUtils::ConvertToDateInTicks)
      .StaticMethod("ConvertToTime", &TimeUtils::ConvertToTime)
      .StaticMethod("ConvertToCurTime", &TimeUtils::ConvertToCurTime)
      .StaticMethod("ConvertToHMS", &TimeUtils::ConvertToHMS);

  // Both are instance methods, so a script needs the component itself and calls them with a colon.
  r.Class<TimeoutController>("OmbrelClient.Utils.TimeoutController")
      .Base<engine::Component>()
      .Method("StartTimeOut", &TimeoutController::StartTimeOut)
      .Method("StopTimeOut", &TimeoutController::StopTimeOut);
}

}  // namespace

// Groups refer to one another's types: ServerTime.CurrentDateTime, from the first call, returns a
// DateTime that is registered in the last one. Scripts should therefore run after all seven have
// finished, and a new group has to be called here to become visible.
void RegisterCoreLuaTypes(engine::lua::Registry& r) {
  RegisterFramework(r);
  RegisterWorker(r);
  RegisterSettings(r);
  RegisterMessages(r);
  RegisterBehaviourBases(r);
  RegisterTasks(r);
  RegisterUtils(r);
}

}  // namespace OmbrelClient
