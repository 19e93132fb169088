/*
 * Resolves an object's transform, components and named children on first use and keeps them, so
 * that later calls skip the lookup. The component getters share one helper that adds a missing
 * component, whereas getChild searches the hierarchy and throws when the name is absent. guiLog
 * turns the world position into a text area, and two conversions relate time to frames.
 */
#include "core/bases/NewMono.h"

#include <cmath>

#include "core/text/NotFoundException.h"
#include "debug/pelkAnim.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AudioSource.h"
#include "engine/base/Convert.h"
#include "engine/base/Format.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"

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
  // A hit ends the call even when the child is gone: the result is then null, with no new search
  // and no exception.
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
  // A started frame counts as a whole one: 0.51 x 30 is about 15.3, which becomes 16.
  const float frames = time * frameRate;
  return engine::ToInt32(std::ceil(frames));
}

float NewMono::frame2Time(int32_t frame, float frameRate) { return static_cast<float>(frame) / frameRate; }

namespace {
// The cache, filled from the object (the component added when missing) while
// it is empty or its component is gone.
template <class T>
engine::Ref<T> Cached(NewMono& self, engine::Ref<T>& cache) {
  // cache refers to the caller's member, so the assignment fills it. It stays empty when the
  // object is gone, since getComponent then returns an empty Ref.
  if (!cache) cache = self.getComponent<T>(true);
  return cache;
}
}  // namespace

engine::Ref<engine::AudioSource> NewMono::audioSource() { return Cached(*this, _as); }
engine::Ref<engine::Animation> NewMono::anim() { return Cached(*this, _anim); }
engine::Ref<engine::Animator> NewMono::mator() { return Cached(*this, _mator); }
engine::Ref<engine::Rigidbody> NewMono::rb() { return Cached(*this, _rb); }
engine::Ref<::pelkAnim> NewMono::pelkAnim() { return Cached(*this, _pelkAnim); }
engine::Ref<engine::Renderer> NewMono::rd() { return Cached(*this, _rd); }

void NewMono::guiLog(int32_t width, int32_t height, const engine::Variant& log) {
  auto camera = engine::Camera::main();
  engine::Transform* t = transform();
  if (!camera || !t) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(t->position());
  const float left = screen.x - static_cast<float>(width / 2);
  // GUI coordinates run down from the top while screen points run up from the bottom, hence the
  // subtraction. With screen height 100, y 75 and height 21 the top is 100 - 75 - 10 = 15, as 21 /
  // 2 drops its remainder.
  const float top = static_cast<float>(engine::Screen::height()) - screen.y - static_cast<float>(height / 2);
  engine::GUI::TextArea(engine::Rect(left, top, static_cast<float>(width), static_cast<float>(height)), log.ToString());
}
