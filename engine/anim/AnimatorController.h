#pragma once
// Animator controller data: parameters, layers with their states (name, tag,
// clip, speed, loop) and parameter-driven transitions, and the clip list.
// Read from a JSON text (the content's "Animator/<name>" text assets):
//   {"parameters": [{"name": "IsMove", "type": "Bool", "default": false}, ...],
//    "clips": [{"name": "breath", "length": 1.0}, ...],
//    "layers": [{"name": "Action Layer", "defaultState": "breath",
//                "states": [{"name": "breath", "tag": "breath", "clip": "breath", "speed": 1, "loop": true}],
//                "transitions": [{"from": "breath" or "Any", "to": "run",
//                                 "conditions": [{"parameter": "IsMove", "mode": "If"}],
//                                 "hasExitTime": false, "exitTime": 0.9, "duration": 0.1}]}]}
// Parameter types: Bool, Int, Float, Trigger; condition modes: If, IfNot,
// Greater, Less, Equals, NotEqual (with "threshold"). A state without a clip
// lasts one second. Shared, immutable once read; any thread may read it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  int32_t nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
  float defaultFloat = 0;
  int32_t defaultInt = 0;
  bool defaultBool = false;
};

struct AnimationClip {
  std::string name;
  float length = 0;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int32_t parameter = -1;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int32_t from = -1;  // state index in the layer; -1: from any state
  int32_t to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;   // normalised time of the source state
  float duration = 0;   // seconds
};

struct AnimatorState {
  std::string name;
  std::string tag;
  int32_t nameHash = 0, fullPathHash = 0, tagHash = 0;
  int32_t clip = -1;  // index into the clip list; -1: none
  float length = 1;
  float speed = 1;
  bool loop = false;
};

struct AnimatorLayer {
  std::string name;
  int32_t defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // in evaluation order: any-state ones first
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimationClip> animationClips;
  std::vector<AnimatorLayer> layers;

  // FormatException naming `source` for malformed data or an unknown name.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view json, const std::string& source);
  // The controller of a text asset path of the built-in resources, read once
  // per engine; null (with an error entry) when missing or malformed.
  static std::shared_ptr<const AnimatorController> Load(const std::string& path);

  int32_t FindParameter(int32_t hash) const;
};

// The hash the animator keys parameters, states and tags by (CRC-32 of the
// UTF-8 name, as a signed int).
int32_t AnimatorStringToHash(std::string_view name);

// The same hash made at compile time, for names fixed in the code.
constexpr int32_t AnimatorConstantHash(std::string_view name) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char ch : name) {
    crc ^= static_cast<uint8_t>(ch);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return static_cast<int32_t>(~crc);
}

}  // namespace engine
