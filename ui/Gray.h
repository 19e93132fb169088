#pragma once
// Gray: the grey-screen post effect, a behaviour the battle's end code adds to
// the battle camera's object: DoGrayOnEffect fades the grey in (held at 0.9),
// Finish fades it out from 1 and then switches the effect off (disabled,
// doGray cleared, the camera back on the screen). While it greys, the battle
// camera draws into a render texture of the screen's size divided by rtScal,
// and a second camera ("Gray Camera", under the battle camera, seeing only the
// layer "LockUI") shows that texture on a quad filling its view, through the
// shader "MyShader/PostEffects/GrayScrAnd" whose "amt" is the grey amount.
// The class-wide divisor rtScal is the ratio of screen pixels to the pixels
// of that texture; other code converts points with it while IsGreying().
// The fades run on scaled game time. Main thread.
//
// The shader comes from the content's resources ("Shaders/<name>", a shader
// text); without it the effect does nothing: no plane, no texture, the camera
// keeps drawing to the screen and no amount changes.
#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class RenderTexture;
class Shader;
}  // namespace engine

class Gray : public engine::Behaviour {
 public:
  static constexpr int rtScal = 2;
  static constexpr const char* kShaderName = "MyShader/PostEffects/GrayScrAnd";
  static constexpr const char* kCameraName = "Gray Camera";

  engine::Ref<engine::Shader> sh;
  engine::Ref<engine::Camera> cam;
  bool doGray = true;
  engine::Ref<engine::Material> mat;  // not used
  bool fin = false;
  float fadeIn = 1;
  float fadeInTimer = 0;
  bool fout = false;
  float fadeOut = 1;
  float fadeOutTimer = 0;
  engine::Ref<engine::RenderTexture> rt;
  engine::Ref<engine::Material> pMat;
  engine::Ref<engine::GameObject> gr;

  // The component recorded at its first frame, or null.
  static engine::Ref<Gray> instance();
  // The recorded instance exists, is enabled and greys: screen points are
  // then rtScal times the battle camera's pixels.
  static bool IsGreying();

  // The grey amount the shader has ("amt"), 0 without a plane.
  float amount() const;

  // Enables the component and starts fading in over `fadeIn` seconds.
  void DoGrayOnEffect(float fadeIn);
  // Starts fading out over `fadeOut` seconds.
  void Finish(float fadeOut);

  void Start() override;
  void Update() override;

 private:
  void CreatePlane();
  void SetAmount(float value);
};
