#pragma once
// UICheckVersionView: the widget side of the update screen, on the root of its
// template: a background layer, a progress layer with the tip line, the bar
// (a slider, 0 to 1) and its percentage or counter label, and the bar
// animation, a step routine of this component run once per frame. Driven by
// CheckVersionView; main thread only.
#include <functional>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UITexture.h"

namespace OmbrelClient::Framework {

class UICheckVersionView : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Layer1;  // the background
  engine::Ref<engine::GameObject> Layer2;  // tip, bar and labels
  std::vector<engine::Ref<engine::UITexture>> layer1_Backgrounds;
  engine::Ref<engine::UILabel> layer2_Tips_Label;
  engine::Ref<engine::UISlider> layer2_Progress;
  engine::Ref<engine::UILabel> layer2_Progress_Label;
  engine::Ref<engine::UILabel> layer2_Count_Label;
  float targetProgress = 0.0f;  // 0 to 100
  bool running = false;
  std::function<void()> FinishFunction;  // called once when the animation stops
  bool inited = false;
  engine::Ref<engine::ParticleSystem> ps;
  engine::Coroutine LoadingAnimCoroutine;
  float currentProgress = 0.0f;  // the bar's shown value, 0 to 100

  void Awake() override { inited = true; }
  // Lets go of the animation routine, which keeps this component alive.
  void OnDestroy() override {
    LoadingAnimCoroutine = engine::Coroutine();
    FinishFunction = nullptr;
  }

  void ShowBackground(bool show);
  // true shows both layers; false hides the progress layer only.
  void ShowProgress(bool show);
  void SetTipText(const std::string& text);
  // The bar at value / 100.
  void SetProgress(float value);
  // The percentage label ("42.50%", at most 100) in place of the counter.
  void SetProgressText(float value);
  void SetCountProgress(int32_t current, int32_t total);
  // The counter label ("current/total") in place of the percentage.
  void SetCountText(int32_t current, int32_t total);
  void SetCurrentProgress(float value) { currentProgress = value; }
  void SetTargetProgress(float value) { targetProgress = value; }
  // Starts the bar animation towards target, replacing a running one (whose
  // finish callback is then not called).
  void StartLoadingAni(float target, float step, std::function<void()> finish);

 private:
  engine::Routine LoadingAnim(float step);
};

}  // namespace OmbrelClient::Framework
