/*
 * Writes the mode on each Update, so a change made elsewhere lasts only until the next one.
 */
#include "ui/UnscaledAnimation.h"

namespace OmbrelClient::Framework {

void UnscaledAnimation::Update() {
  // The reference compares equal to null once its animator is destroyed, so nobody has to clear
  // it.
  if (animator != nullptr) animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
}

}  // namespace OmbrelClient::Framework
