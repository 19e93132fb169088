#pragma once
// Registry keys named by types of their own, for the components a unit
// reaches without knowing their classes: those of the folders above the unit
// model (skills, AI and movement, control, buffs and high effects, effects).
// Each key type names the short type name its component is registered under;
// its slot in the registry is found once (UnitComponentSlotOf). The unit's
// steps call such a component through the hooks of UnitComponent, and make
// one through the maker its folder registers (UnitComponentCreators).
#include <string_view>

namespace OmbrelClient::Character::UnitKeys {

struct SkillManager { static constexpr std::string_view name = "SkillManager"; };
struct HeroAttackController { static constexpr std::string_view name = "HeroAttackController"; };
struct MoveController { static constexpr std::string_view name = "MoveController"; };
struct AIManager { static constexpr std::string_view name = "AIManager"; };
struct UnitController { static constexpr std::string_view name = "UnitController"; };
struct EffectManager { static constexpr std::string_view name = "EffectManager"; };
struct BuffManager { static constexpr std::string_view name = "BuffManager"; };
struct HighEffManager { static constexpr std::string_view name = "HighEffManager"; };

}  // namespace OmbrelClient::Character::UnitKeys
