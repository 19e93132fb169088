/*
 * Keeps one shared object: a repeated create leaves the existing one in place, and destroy drops
 * the class's own reference.
 */
#include "ui/UIEffectMgr.h"

namespace OmbrelClient::Framework {

std::shared_ptr<UIEffectMgr> UIEffectMgr::Instance() { return instance_; }
void UIEffectMgr::SingletonCreate() {
  if (!instance_) instance_ = std::make_shared<UIEffectMgr>();
}
void UIEffectMgr::SingletonDestroy() { instance_.reset(); }

}  // namespace OmbrelClient::Framework
