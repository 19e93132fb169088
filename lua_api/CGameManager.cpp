/*
 * Gives Lua the battle's state, controls and statistics by forwarding to GameManager, its spawner
 * and DamageManager. State queries, the start and the speed go to static GameManager functions
 * without a check here. The other calls fetch their object anew each time and, when there is none,
 * answer false, 0 or nullopt, or do nothing.
 */
#include "lua_api/CGameManager.h"

#include "battle/GameManager.h"
#include "battle/GameSpawner.h"
#include "lua_api/DamageManager.h"

namespace OmbrelScript {

using OmbrelClient::Battle::GameManager;
using OmbrelClient::Framework::DamageManager;

// The enum's number as decimal text: a battle in play reads "3".
std::string CGameManager::GetGameState() { return std::to_string(static_cast<int32_t>(GameManager::GetGameState())); }
void CGameManager::StartGame() { GameManager::StartGame(); }
bool CGameManager::isPausing() { return GameManager::isPausing(); }
bool CGameManager::isGameOver() { return GameManager::isGameOver(); }
bool CGameManager::isGameStop() { return GameManager::isGameStop(); }
bool CGameManager::isGameExit() { return GameManager::isGameExit(); }
bool CGameManager::isGameNone() { return GameManager::isGameNone(); }
bool CGameManager::isPlaying() { return GameManager::isPlaying(); }

bool CGameManager::IsInBattle() {
  auto gm = GameManager::Instance();
  return gm && !gm->IsNotInBattle();
}

bool CGameManager::isGameAuto() {
  auto gm = GameManager::Instance();
  return gm && gm->m_GameAuto();
}

void CGameManager::SetGameAuto(bool yn) {
  if (auto gm = GameManager::Instance()) gm->set_m_GameAuto(yn);
}

void CGameManager::SetGameSpeed(int32_t m_speed) { GameManager::set_m_GameSpeed(m_speed); }
int32_t CGameManager::GetGameSpeed() { return GameManager::m_GameSpeed(); }

void CGameManager::GameExit_Immediately() {
  if (auto gm = GameManager::Instance()) gm->GameExit_Immediately();
}

void CGameManager::AddHalo(const engine::Ref<engine::GameObject>& indicator) {
  if (auto spawner = GameManager::GetSpawner()) spawner->AddHalo(indicator);
}

int32_t CGameManager::GetCurrentWave() {
  auto spawner = GameManager::GetSpawner();
  return spawner ? spawner->GetCurrentWave() : 0;
}

// nullopt means there is no DamageManager, while "[]" means one with nothing logged. Reading
// empties the log, so the caller must keep the text it gets.
std::optional<std::string> CGameManager::GetDamage() {
  auto stats = DamageManager::Instance();
  if (!stats) return std::nullopt;
  return stats->GetDamage();
}

std::optional<std::string> CGameManager::GetSkill() {
  auto stats = DamageManager::Instance();
  if (!stats) return std::nullopt;
  return stats->GetSkill();
}

}  // namespace OmbrelScript
