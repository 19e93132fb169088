#pragma once
// Registers the makers of the skill-phase actions with the action factory
// (SkillActionMakers), once, from the skill folder's type registration.
namespace OmbrelClient::Skills {

void RegisterSkillActionMakers();

}  // namespace OmbrelClient::Skills
