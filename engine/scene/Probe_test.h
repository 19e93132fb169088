/*
 * Writes lifecycle callbacks as text lines into one journal shared by all probes, so that a test
 * can compare their order and frame across objects. Note builds these lines; the onUpdate,
 * onDisable and onDestroy hooks run after their line is added and let a test act from inside the
 * callback. The journal is static and outlives a test, so Reset belongs before each one.
 */
#pragma once
// A behaviour that records its lifecycle callbacks, for the scene tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/TypeRegistry.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine::test {

struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
  size_t Count(const std::string& s) const {
    size_t n = 0;
    for (auto& l : lines) n += l == s;
    return n;
  }
  bool Has(const std::string& s) const { return Count(s) > 0; }
  // Index of the first line equal to s, or -1.
  int IndexOf(const std::string& s) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == s) return static_cast<int>(i);
    return -1;
  }
};

class Probe : public Behaviour {
 public:
  static inline std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::string label = "probe";
  int value = 0;
  Ref<GameObject> target;
  std::function<void(Probe&)> onUpdate;
  std::function<void(Probe&)> onDestroy;
  std::function<void(Probe&)> onDisable;

  // A probe labelled "a" updated in frame 2 adds "a:Update@2"; without a current loop the frame
  // reads 0.
  void Note(const char* what) {
    auto* loop = FrameLoop::Current();
    journal->Add(label + ":" + what + "@" + std::to_string(loop ? loop->frameCount() : 0));
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override {
    Note("OnDisable");
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    Note("OnDestroy");
    if (onDestroy) onDestroy(*this);
  }
  void Ping() { Note("Ping"); }
  // A member routine: counts frames in value until stopped.
  Routine CountFrames() {
    // The first increment runs inside StartCoroutine: value is 1 before any frame and 3 after two.
    for (;;) {
      ++value;
      co_yield WaitForNextFrame{};
    }
  }
  void PingWith(const Variant& v) { journal->Add(label + ":PingWith " + v.ToString()); }

  static void Register() {
    TypeRegistry::Class<Probe, Behaviour>("engine.test.Probe")
        .Field("label", &Probe::label)
        .Field("value", &Probe::value)
        .Field("target", &Probe::target)
        .Message("Ping", &Probe::Ping)
        .Message("PingWith", &Probe::PingWith);
  }
  // Replaces the journal instead of clearing it, so a pointer taken earlier keeps its lines.
  static void Reset() { journal = std::make_shared<Journal>(); }
};

}  // namespace engine::test
