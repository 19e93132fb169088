#include "ui/Gray.h"

#include <algorithm>

#include "core/context/ClientContext.h"
#include "engine/runtime/Time.h"

namespace {

struct GrayStatics : OmbrelClient::ClientContext::Part {
  engine::Ref<Gray> instance;
};

}  // namespace

engine::Ref<Gray> Gray::instance() { return OmbrelClient::ClientContext::Of<GrayStatics>().instance; }

void Gray::DoGrayOnEffect(float fadeInSeconds) {
  set_enabled(true);
  doGray = true;
  fin = true;
  fadeIn = fadeInSeconds;
  fadeInTimer = 0;
  fout = false;
}

void Gray::Finish(float fadeOutSeconds) {
  doGray = true;
  fout = true;
  fadeOut = fadeOutSeconds;
  fadeOutTimer = 0;
  fin = false;
}

void Gray::Start() { OmbrelClient::ClientContext::Of<GrayStatics>().instance = engine::Ref<Gray>(this); }

void Gray::Update() {
  if (!doGray) return;
  const float dt = engine::Time::deltaTime();
  if (fin) {
    fadeInTimer = std::min(fadeInTimer + dt, fadeIn);
    amt = fadeIn > 0 ? std::min(0.9f, fadeInTimer / fadeIn) : 0.9f;
  }
  if (fout) {
    fadeOutTimer += dt;
    if (fadeOutTimer > fadeOut) {
      fadeOutTimer = fadeOut;
      doGray = false;
      set_enabled(false);
    }
    amt = fadeOut > 0 ? 1 - fadeOutTimer / fadeOut : 0;
  }
}
