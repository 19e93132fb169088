#include "battle/BattleInfo.h"
#include "battle/Registration.h"
#include "engine/base/TypeRegistry.h"

namespace OmbrelClient::Battle {

// The battle records that serialised forms and dumps name.
void RegisterBattleTypes() { engine::TypeRegistry::Class<BattleInfo>("OmbrelClient.Battle.BattleInfo"); }

}  // namespace OmbrelClient::Battle
