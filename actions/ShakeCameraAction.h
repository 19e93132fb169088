#pragma once
// ShakeCameraAction: the camera-shake action's type-wide flag, one per client.
// The battle's start routine clears it. Main thread only.
//
// A least form: the flag only. The action that shakes the camera and sets the
// flag is still missing.
namespace OmbrelClient::Character {

class ShakeCameraAction {
 public:
  // Whether a camera shake is in progress; false when the client starts.
  static bool& isShakeCamera();
};

}  // namespace OmbrelClient::Character
