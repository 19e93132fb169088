#pragma once
// The UI effect singleton; restart clears its instance.
#include <memory>

namespace OmbrelClient::Framework {

class UIEffectMgr {
 public:
  static std::shared_ptr<UIEffectMgr> Instance();
  static void SingletonCreate();
  static void SingletonDestroy();

 private:
  static inline std::shared_ptr<UIEffectMgr> instance_;
};

}  // namespace OmbrelClient::Framework
