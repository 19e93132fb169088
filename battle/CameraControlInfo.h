#pragma once
// CameraControlInfo: the camera limits of a battle scene, carried by the
// scene's MapPoints (scene data overrides these defaults) and read by the
// cameras through it. The plain fields bound the battle camera, the JJC ones
// the arena camera. A plain record.
namespace OmbrelClient::Battle {

class CameraControlInfo {
 public:
  float xMax = 50, xMin = -50;
  float zMax = 100, zMin = -100;
  float xJJCMax = 150, xJJCMin = 150;
  float yJJCMax = 3.6f, yJJCMin = -2.8f;
  float springRange = 5, springJJCRange = 5;
  float springJJCSpeed = 5, springSpeed = 5;
  float fingerMoveScale = 2, fingerJJCMoveScale = 2;
  bool CanSpring = true, CanJJCSpring = true;
};

}  // namespace OmbrelClient::Battle
