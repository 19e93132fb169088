// The physics step with trigger volumes, beside a baseline in the same run:
//   step        one fixed step of the engine's physics world holding 40 units
//               (a character controller and a trigger capsule on a kinematic
//               body, as the sample's units carry) and 20 trigger volumes on
//               kinematic bodies that move among them every step, with a
//               receiver on every volume counting its enter, stay and exit
//               messages;
//   step/mixed  the same with the volumes' shapes mixed: spheres, boxes,
//               capsules and convex sector meshes;
//   plain       the same sphere-against-unit overlap tests written as a plain
//               loop over the positions (the volumes moved the same way, the
//               pairs of the step before kept to tell entries from stays).
// After the usual table the program prints each measure divided by the
// baseline (CPU time), so the figure holds on a loaded machine.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/base/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace {

using engine::Vector3;

constexpr int kUnits = 40, kVolumes = 20;
constexpr float kVolumeRadius = 1.5f, kUnitRadius = 0.5f, kUnitHeight = 2.0f;

// Counts the trigger messages its object hears.
class Counter : public engine::Behaviour {
 public:
  static inline long messages = 0;
};

// The units on a 8 x 5 grid 2 apart; the volumes circle through them.
Vector3 UnitAt(int i) { return {static_cast<float>(i % 8) * 2.0f, 0, static_cast<float>(i / 8) * 2.0f}; }
Vector3 VolumeAt(int v, int step) {
  const float a = 0.05f * static_cast<float>(step) + static_cast<float>(v) * 0.7f;
  return {7 + 6 * std::cos(a) * (1 + 0.02f * static_cast<float>(v)), 1, 4 + 4 * std::sin(a)};
}

struct Field {
  engine::test::World world;
  std::vector<engine::Ref<engine::Rigidbody>> volumes;
  int step = 0;

  explicit Field(bool mixed) {
    static bool registered = false;
    if (!registered) {
      registered = true;
      auto count = [](Counter&, const engine::Variant&) { ++Counter::messages; };
      engine::TypeRegistry::Class<Counter, engine::Behaviour>("bench.Counter")
          .Message("OnTriggerEnter", count)
          .Message("OnTriggerStay", count)
          .Message("OnTriggerExit", count);
    }
    const int unitLayer = engine::LayerMask::NameToLayer("Unit");
    const int monsterLayer = engine::LayerMask::NameToLayer("Monster");
    const int skill = engine::LayerMask::NameToLayer("SkillUnit");
    engine::Physics::IgnoreLayerCollision(skill, skill, true);
    for (int i = 0; i < kUnits; ++i) {
      auto go = engine::GameObject::Create("unit");
      go->set_layer(i % 2 ? unitLayer : monsterLayer);
      go->transform()->set_position(UnitAt(i));
      auto cc = go->AddComponent<engine::CharacterController>();
      cc->radius = kUnitRadius, cc->height = kUnitHeight, cc->center = Vector3(0, 1, 0);
      auto capsule = go->AddComponent<engine::CapsuleCollider>();
      capsule->radius = kUnitRadius, capsule->height = kUnitHeight, capsule->center = Vector3(0, 1, 0);
      capsule->isTrigger = true;
      go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    }
    auto sector = engine::New<engine::Mesh>();
    sector->vertices = {{0, -1, 0}, {0, 1, 0}};
    for (int k = 0; k <= 6; ++k) {
      const float a = -0.785f + 1.57f * static_cast<float>(k) / 6;
      sector->vertices.push_back({2 * std::sin(a), -1, 2 * std::cos(a)});
      sector->vertices.push_back({2 * std::sin(a), 1, 2 * std::cos(a)});
    }
    for (int v = 0; v < kVolumes; ++v) {
      auto go = engine::GameObject::Create("volume");
      go->set_layer(skill);
      go->transform()->set_position(VolumeAt(v, 0));
      engine::Ref<engine::Collider> c;
      switch (mixed ? v % 4 : 0) {
        case 0: go->AddComponent<engine::SphereCollider>()->radius = kVolumeRadius; break;
        case 1: go->AddComponent<engine::BoxCollider>()->size = Vector3(2, 2, 3); break;
        case 2: {
          auto cap = go->AddComponent<engine::CapsuleCollider>();
          cap->radius = 1, cap->height = 3, cap->direction = 2;
          break;
        }
        default: {
          auto m = go->AddComponent<engine::MeshCollider>();
          m->sharedMesh = sector, m->convex = true;
          break;
        }
      }
      go->GetComponent<engine::Collider>()->isTrigger = true;
      auto body = go->AddComponent<engine::Rigidbody>();
      body->isKinematic = true;
      go->AddComponent<Counter>();
      volumes.push_back(body);
    }
  }
  void Step() {
    ++step;
    for (int v = 0; v < kVolumes; ++v) volumes[v]->MovePosition(VolumeAt(v, step));
    engine::Physics::Step();
  }
};

void BM_FixedStep(benchmark::State& state) {
  Field field(false);
  Counter::messages = 0;
  for (auto _ : state) field.Step();
  state.counters["messages/step"] = static_cast<double>(Counter::messages) / static_cast<double>(field.step);
}
BENCHMARK(BM_FixedStep);

void BM_FixedStep_MixedShapes(benchmark::State& state) {
  Field field(true);
  Counter::messages = 0;
  for (auto _ : state) field.Step();
  state.counters["messages/step"] = static_cast<double>(Counter::messages) / static_cast<double>(field.step);
}
BENCHMARK(BM_FixedStep_MixedShapes);

// The same tests by hand: the distance from each volume's centre to each
// unit's capsule segment against the two radii, entries told from stays by
// the pairs of the step before.
void BM_PlainOverlapLoop(benchmark::State& state) {
  std::vector<Vector3> units(kUnits);
  for (int i = 0; i < kUnits; ++i) units[i] = UnitAt(i);
  std::vector<char> before(kUnits * kVolumes, 0), now(kUnits * kVolumes, 0);
  long messages = 0;
  int step = 0;
  const float segment = kUnitHeight * 0.5f - kUnitRadius;
  for (auto _ : state) {
    ++step;
    for (int v = 0; v < kVolumes; ++v) {
      const Vector3 c = VolumeAt(v, step);
      for (int i = 0; i < kUnits; ++i) {
        const Vector3 base = units[i] + Vector3(0, 1, 0);
        const float y = std::fmax(base.y - segment, std::fmin(base.y + segment, c.y));
        const Vector3 closest(base.x, y, base.z);
        const bool in = Vector3::Distance(closest, c) <= kVolumeRadius + kUnitRadius;
        // Each overlap is two pairs (the controller and the trigger capsule);
        // the volume hears one message of each, as the counter does.
        now[v * kUnits + i] = in;
        if (in || before[v * kUnits + i]) messages += 2;
      }
    }
    std::swap(before, now);
    benchmark::DoNotOptimize(messages);
  }
  state.counters["messages/step"] = static_cast<double>(messages) / static_cast<double>(step);
}
BENCHMARK(BM_PlainOverlapLoop);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::CpuRatios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Print("BM_FixedStep", "BM_PlainOverlapLoop");
  reporter.Print("BM_FixedStep_MixedShapes", "BM_PlainOverlapLoop");
  return 0;
}
