#pragma once
// Gray: the grey-screen post effect, a behaviour the battle's end code adds to
// the battle camera's object: DoGrayOnEffect fades the grey in (held at 0.9),
// Finish fades it out and then switches the effect off (disabled, doGray
// cleared). The class-wide divisor rtScal is the ratio of screen pixels to the
// pixels of the effect's render texture; other code converts points with it
// while the effect is active (instance() exists, enabled, doGray). Main thread.
//
// A least form: the fade state, the grey amount and the recorded instance.
// Still missing: the shader "MyShader/PostEffects/GrayScrAnd", the render
// texture the camera draws into, and the "Gray Camera" object with its quad
// on the layer "LockUI" (activated, pointed at and deactivated by the fades).
#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

class Gray : public engine::Behaviour {
 public:
  static constexpr int rtScal = 2;

  bool doGray = true;
  bool fin = false;
  float fadeIn = 1;
  float fadeInTimer = 0;
  bool fout = false;
  float fadeOut = 1;
  float fadeOutTimer = 0;
  // The grey amount the effect's shader would get ("amt"), 0 to 1.
  float amt = 0;

  // The component recorded at its first frame, or null.
  static engine::Ref<Gray> instance();

  // Enables the component and starts fading in over `fadeIn` seconds.
  void DoGrayOnEffect(float fadeIn);
  // Starts fading out over `fadeOut` seconds.
  void Finish(float fadeOut);

  void Start() override;
  void Update() override;
};
