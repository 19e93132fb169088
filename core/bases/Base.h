#pragma once
// Base of the client's behaviours: cached references to the facade and the
// managers most code reaches. A kept manager that was destroyed is looked up again.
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

class AppFacade;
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

 private:
  AppFacade* m_Facade = nullptr;
  engine::Ref<OmbrelScript::LuaManager> m_LuaMgr;
  engine::Ref<OmbrelClient::Resource::ResourceManager> m_ResMgr;
  engine::Ref<OmbrelScript::TimerManager> m_TimerMgr;
  engine::Ref<OmbrelClient::Framework::ThreadManager> m_ThreadMgr;
  engine::Ref<OmbrelClient::Framework::AudioManager> m_AudioMgr;
};

}  // namespace OmbrelClient::Framework
