#pragma once
// JinDianLianJieAction: the channelled link (logic type JinDianLianJie), made
// by the start action through ActionManager::JinDianLianJie with the cast's
// targets. It is the channel behaviour with a longer leash: the link holds
// while the kept target exists, lives and stands no farther (on the ground)
// from the caster than 3 x the record's distance. Main thread only.
#include "skills/FaLisheQuAction.h"

namespace OmbrelClient::Skills {

class JinDianLianJieAction : public FaLisheQuAction {
 public:
  bool CheckTargetsExist() override;
};

}  // namespace OmbrelClient::Skills
