#pragma once
// Base of the client's behaviours: cached references to the facade and the
// managers most code reaches. A kept manager that was destroyed is looked up
// again. Each manager's accessor is defined beside that manager, in its own
// folder (the bases know the managers by name only).
#include "core/facade/AppFacade.h"
#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace OmbrelScript {
class LuaManager;
class TimerManager;
}  // namespace OmbrelScript
namespace OmbrelClient::Resource {
class ResourceManager;
}
namespace OmbrelClient::Framework {

class ThreadManager;
class AudioManager;

class Base : public engine::Behaviour {
 public:
  AppFacade& facade();
  engine::Ref<OmbrelScript::LuaManager> LuaManager();
  engine::Ref<OmbrelClient::Resource::ResourceManager> ResManager();
  engine::Ref<OmbrelScript::TimerManager> TimerManager();
  engine::Ref<OmbrelClient::Framework::ThreadManager> ThreadManager();
  engine::Ref<OmbrelClient::Framework::AudioManager> AudioManager();

 protected:
  // The kept manager, looked up through the facade when missing or destroyed.
  template <class T>
  static engine::Ref<T>& CachedManager(engine::Ref<T>& kept) {
    if (!kept) kept = AppFacade::Instance().GetManager<T>();
    return kept;
  }

 private:
  AppFacade* m_Facade = nullptr;
  engine::Ref<OmbrelScript::LuaManager> m_LuaMgr;
  engine::Ref<OmbrelClient::Resource::ResourceManager> m_ResMgr;
  engine::Ref<OmbrelScript::TimerManager> m_TimerMgr;
  engine::Ref<OmbrelClient::Framework::ThreadManager> m_ThreadMgr;
  engine::Ref<OmbrelClient::Framework::AudioManager> m_AudioMgr;
};

}  // namespace OmbrelClient::Framework
