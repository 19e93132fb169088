#pragma once
// The UI effect singleton; the restart's SingletonDestroy clears its class-wide instance.
#include <memory>

#include "core/context/Singleton.h"

namespace OmbrelClient::Framework {

class UIEffectMgr : public Singleton<UIEffectMgr> {
 public:
  // The instance the effects use; set by SingletonCreate, cleared by SingletonDestroy.
  static const std::shared_ptr<UIEffectMgr>& instance() { return instance_(); }
  void SingletonCreate() override { instance_() = Instance(); }
  void SingletonDestroy() override { instance_().reset(); }

 private:
  struct Statics : OmbrelClient::ClientContext::Part {
    std::shared_ptr<UIEffectMgr> instance_;
  };
  static std::shared_ptr<UIEffectMgr>& instance_() { return OmbrelClient::ClientContext::Of<Statics>().instance_; }
};

}  // namespace OmbrelClient::Framework
