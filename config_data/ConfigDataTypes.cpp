#include "config_data/Registration.h"
#include "config_data/SkillInfo.h"
#include "engine/base/TypeRegistry.h"

namespace OmbrelClient::Core::Model {

// The plain records of the configuration data with their fields.
void RegisterConfigDataTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Class<SkillInfo>("SkillInfo")
      .Field("skill_id", &SkillInfo::skill_id)
      .Field("c_uid", &SkillInfo::c_uid)
      .Field("c_nid", &SkillInfo::c_nid)
      .Field("uniqueId", &SkillInfo::uniqueId)
      .Field("time", &SkillInfo::time);
}

}  // namespace OmbrelClient::Core::Model
