/*
 * Ties the data members of three record types to text names in the engine's TypeRegistry, all in
 * one function, so it has to run before a lookup by those names can succeed.
 */
#include "config_data/DataInfo.h"
#include "config_data/ModelDataInfo.h"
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
  // The leading :: selects the DataInfo declared outside this namespace. Without it the name would
  // resolve to OmbrelClient::Core::Model::DataInfo, which spells its id damageID.
  TypeRegistry::Class<::DataInfo>("DataInfo")
      .Field("key", &::DataInfo::key)
      .Field("value", &::DataInfo::value)
      .Field("percent", &::DataInfo::percent)
      .Field("reverse", &::DataInfo::reverse)
      .Field("damage_id", &::DataInfo::damage_id)
      .Field("skill_id", &::DataInfo::skill_id)
      .Field("time", &::DataInfo::time)
      .Field("t_uid", &::DataInfo::t_uid)
      .Field("t_nid", &::DataInfo::t_nid)
      .Field("c_uid", &::DataInfo::c_uid)
      .Field("c_nid", &::DataInfo::c_nid);
  // Unqualified, DataInfo means the namespace's own type. It gets the full dotted name because
  // "DataInfo" already stands for the global one.
  TypeRegistry::Class<DataInfo>("OmbrelClient.Core.Model.DataInfo")
      .Field("key", &DataInfo::key)
      .Field("value", &DataInfo::value)
      .Field("percent", &DataInfo::percent)
      .Field("formula", &DataInfo::formula)
      .Field("reverse", &DataInfo::reverse)
      .Field("damageID", &DataInfo::damageID);
}

}  // namespace OmbrelClient::Core::Model
