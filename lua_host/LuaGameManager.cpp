#include "lua_host/LuaGameManager.h"

#include "lua_host/LuaCallResult.h"
#include "lua_host/Util.h"

namespace OmbrelClient::Framework {

namespace {
std::vector<engine::Variant> Call(const char* func, const std::vector<engine::Variant>& args = {}) {
  return OmbrelScript::Util::CallMethod("GameManager", func, args);
}
}  // namespace

bool LuaGameManager::GetAutoState(int32_t roleId) { return LuaCallResult::StrictFlag(Call("GetAutoState", {roleId})); }
void LuaGameManager::SetAutoState(int32_t roleId, bool state) { Call("SetAutoState", {roleId, state}); }
int32_t LuaGameManager::GetGameSpeed(int32_t roleId) { return LuaCallResult::Integer(Call("GetGameSpeed", {roleId})); }
void LuaGameManager::SetGameSpeed(int32_t roleId, int32_t state) { Call("SetGameSpeed", {roleId, state}); }
void LuaGameManager::SetGameState(int32_t state) { Call("SetGameState", {state}); }
void LuaGameManager::EndGame() { Call("EndGame"); }
void LuaGameManager::doGameStart() { Call("doGameStart"); }
void LuaGameManager::doGamePreparing() { Call("doGamePreparing"); }
void LuaGameManager::doGamePlaying() { Call("doGamePlaying"); }
void LuaGameManager::doGamePausing() { Call("doGamePausing"); }
void LuaGameManager::doGameResume() { Call("doGameResume"); }
void LuaGameManager::doGameStop() { Call("doGameStop"); }
void LuaGameManager::doGameOver() { Call("doGameOver"); }
void LuaGameManager::doGameRestart() { Call("doGameRestart"); }
void LuaGameManager::doGameExit() { Call("doGameExit"); }

}  // namespace OmbrelClient::Framework
