/*
 * Turns a battle's outcome into its star count, which stays readable in starNum after the call
 * returns.
 */
#include "battle/StarManager.h"

#include "core/log/ClientLogger.h"
#include "engine/base/Format.h"

namespace OmbrelClient::Battle {

int32_t StarManager::GetStartNum(bool isWin) {
  starNum = isWin ? DEFAULT_STAR_NUM : 0;
  ClientLogger::Info("-------------战斗结果输出------------- 一共" + engine::ToString(starNum) + "星");
  return starNum;
}

}  // namespace OmbrelClient::Battle
