#include "core/bases/NewMono.h"

#include <cmath>

#include "core/text/NotFoundException.h"
#include "debug/pelkAnim.h"
#include "engine/base/Convert.h"
#include "engine/base/Format.h"

engine::Ref<engine::Transform> NewMono::trans() {
  if (!_trans) {
    engine::GameObject* go = gameObject();
    if (!go) return engine::Ref<engine::Transform>();
    _trans = go->transformRef();
  }
  return _trans;
}

engine::Ref<engine::GameObject> NewMono::getChild(const std::string& childName) {
  auto cached = _cachedChildren.find(childName);
  if (cached != _cachedChildren.end()) return engine::Ref<engine::GameObject>(cached->second.lock());
  engine::GameObject* go = gameObject();
  if (go) {
    for (auto& t : go->GetComponentsInChildren<engine::Transform>()) {
      engine::GameObject* candidate = t->gameObject();
      if (candidate->name() == childName) {
        auto found = engine::RefOf(candidate);
        _cachedChildren.emplace(childName, found.shared());
        return found;
      }
    }
  }
  // The text names the parent of this object; an object without a parent
  // shows its own name.
  std::string parentName;
  if (engine::Transform* t = transform()) {
    engine::Transform* parent = t->parentRaw();
    parentName = parent ? parent->gameObject()->name() : t->gameObject()->name();
  }
  throw NotFoundException(
      engine::FormatComposite("{0,-15}'s child gameObject:{1,-15} is not found!", {parentName, childName}));
}

int32_t NewMono::time2Frame(float time, float frameRate) {
  const float frames = time * frameRate;
  return engine::ToInt32(std::ceil(frames));
}

float NewMono::frame2Time(int32_t frame, float frameRate) { return static_cast<float>(frame) / frameRate; }

engine::Ref<::pelkAnim> NewMono::pelkAnim() {
  if (!_pelkAnim) _pelkAnim = getComponent<::pelkAnim>(true);
  return _pelkAnim;
}
