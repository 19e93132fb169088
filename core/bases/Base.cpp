/*
 * Looks up the facade and managers on first use and keeps them in the object, so later calls skip
 * the lookup.
 */
#include "core/bases/Base.h"

#include "audio/AudioManager.h"
#include "core/startup/AppFacade.h"
#include "core/tasks/ThreadManager.h"
#include "lua_host/LuaManager.h"
#include "lua_host/TimerManager.h"
#include "resources/ResourceManager.h"

namespace OmbrelClient::Framework {

namespace {
// Returns a reference to the caller's own member, filled if needed. If the lookup yields an empty
// reference, nothing is kept and the next call tries again.
template <class T>
engine::Ref<T>& Cached(engine::Ref<T>& kept) {
  if (!kept) kept = AppFacade::Instance().GetManager<T>();
  return kept;
}
}  // namespace

AppFacade& Base::facade() {
  if (!m_Facade) m_Facade = &AppFacade::Instance();
  return *m_Facade;
}

engine::Ref<OmbrelScript::LuaManager> Base::LuaManager() { return Cached(m_LuaMgr); }
engine::Ref<OmbrelClient::Resource::ResourceManager> Base::ResManager() { return Cached(m_ResMgr); }
engine::Ref<OmbrelScript::TimerManager> Base::TimerManager() { return Cached(m_TimerMgr); }
engine::Ref<OmbrelClient::Framework::ThreadManager> Base::ThreadManager() { return Cached(m_ThreadMgr); }
engine::Ref<OmbrelClient::Framework::AudioManager> Base::AudioManager() { return Cached(m_AudioMgr); }

}  // namespace OmbrelClient::Framework
