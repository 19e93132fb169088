#pragma once
// PerformVo: a perform record with the chain of performs that follow it
// (endPerformId), built whole when the first is made. A chain that comes back
// to a perform already in it ends there (the repeat gets no follower), so
// cyclic records cannot recurse without end. Main thread only.
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/base/Ref.h"

namespace OmbrelClient::Core::Model {
class PerformData;
}

namespace OmbrelClient::Character {

class Entity;

class PerformVo {
 public:
  // None, with " PerformVo Error : No Perform !! " + id logged, for an invalid id.
  static std::shared_ptr<PerformVo> Create(const std::string& performid, const engine::Ref<Entity>& casterUnit);

  bool IsDestroyByTime() const { return true; }

  std::string performid;
  std::shared_ptr<Core::Model::PerformData> data;
  std::string effect_id;
  std::shared_ptr<PerformVo> endPerform;
  engine::Ref<Entity> casterUnit;

 private:
  PerformVo(const std::string& performid, const engine::Ref<Entity>& casterUnit,
            std::unordered_set<std::string>& chain);
  static std::shared_ptr<PerformVo> Create(const std::string& performid, const engine::Ref<Entity>& casterUnit,
                                           std::unordered_set<std::string>& chain);
};

}  // namespace OmbrelClient::Character
