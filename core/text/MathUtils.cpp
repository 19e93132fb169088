/*
 * Stateless geometry and chance helpers over the engine's vectors, camera and random generator.
 * The random functions advance the shared generator, so under a given seed the order of calls
 * affects the results. The horizontal plane is x and z, and the circle and disc points keep the
 * centre's y. The camera test projects a position to pixels and leaves the comparison to the
 * rectangle test.
 */
#include "core/text/MathUtils.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

engine::Vector3 MathUtils::RadomCirclePoint(const engine::Vector3& center, float radius) {
  float heading = static_cast<float>(engine::Random::Range(0, 36) * 10);
  return center + engine::Quaternion::Euler(0.0f, heading, 0.0f) * engine::Vector3(0.0f, 0.0f, radius);
}

engine::Vector3 MathUtils::RadomInsideCirclePoint(const engine::Vector3& center, float radius) {
  engine::Vector2 p = engine::Random::insideUnitCircle();
  return center + engine::Vector3(p.x * radius, 0.0f, p.y * radius);
}

engine::Vector3 MathUtils::RadomOnSpherePoint(const engine::Vector3& center, float radius) {
  return center + engine::Random::insideUnitSphere() * radius;
}

// A prop of 30 needs a draw of at least 70; 150 puts the threshold at -50, which any draw passes.
bool MathUtils::Rand(float prop) { return engine::Random::Range(0.0f, 100.0f) >= 100.0f - prop; }

float MathUtils::DistanceIgnoreY(const engine::Vector3& pos1, const engine::Vector3& pos2) {
  return engine::Vector3::Distance(engine::Vector3(pos1.x, 0.0f, pos1.z), engine::Vector3(pos2.x, 0.0f, pos2.z));
}

bool MathUtils::InScreenRect(const engine::Vector3& screenPoint, float pad, float screenWidth, float screenHeight) {
  return screenPoint.x >= pad && screenPoint.x <= screenWidth - pad && screenPoint.y >= pad &&
         screenPoint.y <= screenHeight - pad;
}

bool MathUtils::InCameraScreen(const engine::Ref<engine::Camera>& camera, const engine::Vector3& position, float pad) {
  if (!camera) return false;
  return InScreenRect(camera->WorldToScreenPoint(position), pad, static_cast<float>(engine::Screen::width()),
                      static_cast<float>(engine::Screen::height()));
}

bool MathUtils::CheckFloatEqual(float a, float b) {
  if (a == b) return true;
  if (a == 0.0f || b == 0.0f) return false;
  // Dividing by the sum of both magnitudes, 100000 and 100000.5 give 0.5 / 200000.5, about 2.5e-6,
  // and count as equal. A NaN fails the comparison.
  return std::fabs(a - b) / (std::fabs(a) + std::fabs(b)) < 0.00001f;
}
