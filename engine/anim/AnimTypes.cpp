/*
 * Ties type and field name strings to member pointers, with Behaviour as the base of both
 * components; a renamed member keeps its registered name as long as the string stays unchanged.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/base/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes() {
  TypeRegistry::Class<Animator, Behaviour>("engine.Animator")
      .Field("controllerPath", &Animator::controllerPath)
      .Field("speed", &Animator::speed)
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Field("updateMode", &Animator::updateMode);
  TypeRegistry::Class<Animation, Behaviour>("engine.Animation")
      .Field("clips", &Animation::clips)
      .Field("playAutomatically", &Animation::playAutomatically);
}

}  // namespace engine
