#pragma once
// WebMessagePreHandler: hooks for six server replies that may run before the
// reply's listeners (WebMessageManager::AddListener_preHandler). Each hook
// takes the web message and does nothing; Init installs none, and no native
// code installs them. SingletonCreate and SingletonDestroy are not
// implemented: they throw engine::NotImplementedException, and nothing calls
// them. Main thread only.
#include <memory>

#include "core/bus/MobaMessage.h"
#include "core/context/Singleton.h"

namespace OmbrelClient::Message {

class WebMessagePreHandler : public Singleton<WebMessagePreHandler> {
 public:
  void SingletonCreate() override;
  void SingletonDestroy() override;
  // Registers no pre-handler.
  void Init() {}

  void PreHandler_WebCode_Attendance(const std::shared_ptr<MobaMessage>&) {}
  void PreHandler_WebCode_VipAttendance(const std::shared_ptr<MobaMessage>&) {}
  void PreHandler_WebCode_BuyShopGoods(const std::shared_ptr<MobaMessage>&) {}
  void PreHandler_WebCode_ReceiveSnapshotAward(const std::shared_ptr<MobaMessage>&) {}
  void PreHandler_WebCode_CompleteTask(const std::shared_ptr<MobaMessage>&) {}
  void PreHandler_WebCode_UpdateSmallMeleeTeam(const std::shared_ptr<MobaMessage>&) {}
};

}  // namespace OmbrelClient::Message
