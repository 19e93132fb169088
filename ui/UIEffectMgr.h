#pragma once
// The UI effect singleton; the restart's SingletonDestroy clears its static instance.
#include <memory>

#include "core/context/Singleton.h"

namespace OmbrelClient::Framework {

class UIEffectMgr : public Singleton<UIEffectMgr> {
 public:
  // The instance the effects use; set by SingletonCreate, cleared by SingletonDestroy.
  static const std::shared_ptr<UIEffectMgr>& instance() { return instance_; }
  void SingletonCreate() override { instance_ = Instance(); }
  void SingletonDestroy() override { instance_.reset(); }

 private:
  static inline std::shared_ptr<UIEffectMgr> instance_;
};

}  // namespace OmbrelClient::Framework
