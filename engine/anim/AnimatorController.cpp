/*
 * Builds AnimatorController objects from JSON text and keeps the loaded ones by path in a
 * per-engine cache. Parse reads parameters and clips first, then each layer with its states before
 * its transitions, because later sections refer to earlier ones by name and are stored as indices
 * into them. The small readers in the anonymous namespace check the JSON type of a field and
 * report trouble through Fail, which throws FormatException. Load wraps Parse and turns that
 * exception into a log entry and a null result.
 */
#include "engine/anim/AnimatorController.h"

#include <map>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace engine {

// Must agree bit for bit with AnimatorConstantHash, since hashes from both are compared.
// "123456789" gives 0xCBF43926, which is -873187034 once read as a signed int.
int32_t AnimatorStringToHash(std::string_view name) {
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
  // uLong is 64 bits wide on some platforms, so the value is narrowed to 32 bits before it is
  // reinterpreted as signed.
  return static_cast<int32_t>(static_cast<uint32_t>(crc));
}

// Linear search; returns -1 when nothing matches. Parse relies on that both to refuse duplicates
// and to reject conditions on undeclared parameters.
int32_t AnimatorController::FindParameter(int32_t hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].nameHash == hash) return static_cast<int32_t>(i);
  return -1;
}

namespace {
using nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
  throw FormatException(source + ": " + what);
}

// Being optional covers only a missing key, which yields an empty text. A key that is present with
// another type, JSON null included, still fails.
std::string Text(const json& j, const char* key, const std::string& source, bool required = true) {
  if (!j.contains(key)) {
    if (required) Fail(source, std::string("missing \"") + key + "\"");
    return {};
  }
  if (!j[key].is_string()) Fail(source, std::string("\"") + key + "\" must be a text");
  return j[key].get<std::string>();
}

float Number(const json& j, const char* key, float fallback, const std::string& source) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) Fail(source, std::string("\"") + key + "\" must be a number");
  return j[key].get<float>();
}

bool Flag(const json& j, const char* key, bool fallback, const std::string& source) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean()) Fail(source, std::string("\"") + key + "\" must be true or false");
  return j[key].get<bool>();
}

const json& Array(const json& j, const char* key, const std::string& source) {
  static const json empty = json::array();
  if (!j.contains(key)) return empty;
  if (!j[key].is_array()) Fail(source, std::string("\"") + key + "\" must be an array");
  return j[key];
}

// Holds shared references, so a cached controller stays alive even when no animator uses it.
struct ControllersPart : EngineContext::Part {
  std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
};
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& source) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::exception& e) {
    Fail(source, e.what());
  }
  if (!j.is_object()) Fail(source, "a controller must be a JSON object");
  auto c = std::make_shared<AnimatorController>();
  c->name = j.contains("name") ? Text(j, "name", source) : source;
  for (const auto& p : Array(j, "parameters", source)) {
    if (!p.is_object()) Fail(source, "a parameter must be an object");
    AnimatorControllerParameter par;
    par.name = Text(p, "name", source);
    par.nameHash = AnimatorStringToHash(par.name);
    const std::string type = Text(p, "type", source);
    if (type == "Bool") par.type = AnimatorControllerParameterType::Bool;
    else if (type == "Int") par.type = AnimatorControllerParameterType::Int;
    else if (type == "Float") par.type = AnimatorControllerParameterType::Float;
    else if (type == "Trigger") par.type = AnimatorControllerParameterType::Trigger;
    else Fail(source, "parameter \"" + par.name + "\" has an unknown type \"" + type + "\"");
    // A number fills both numeric fields whatever the declared type: 1.5 gives defaultFloat 1.5
    // and defaultInt 1, the fraction being cut off.
    if (p.contains("default")) {
      const auto& d = p["default"];
      if (d.is_boolean()) par.defaultBool = d.get<bool>();
      else if (d.is_number()) {
        par.defaultFloat = d.get<float>();
        par.defaultInt = d.get<int32_t>();
      } else Fail(source, "parameter \"" + par.name + "\" has a default that is not a number or flag");
    }
    // Tested before the push, or the parameter would find itself. The comparison is by hash, so
    // two different names with the same hash are refused too; later lookups could not tell them
    // apart.
    if (c->FindParameter(par.nameHash) >= 0) Fail(source, "parameter \"" + par.name + "\" is declared twice");
    c->parameters.push_back(std::move(par));
  }
  for (const auto& cl : Array(j, "clips", source)) {
    if (!cl.is_object()) Fail(source, "a clip must be an object");
    c->animationClips.push_back({Text(cl, "name", source), Number(cl, "length", 0, source)});
  }
  for (const auto& l : Array(j, "layers", source)) {
    if (!l.is_object()) Fail(source, "a layer must be an object");
    AnimatorLayer layer;
    layer.name = Text(l, "name", source);
    // Captures the layer by reference and searches what has been read so far, so it is of use only
    // after the states loop. The first state of that name wins. Fail does not return, hence no
    // value after it.
    auto stateIndex = [&](const std::string& name) {
      for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int32_t>(i);
      Fail(source, "layer \"" + layer.name + "\" has no state \"" + name + "\"");
    };
    for (const auto& s : Array(l, "states", source)) {
      if (!s.is_object()) Fail(source, "a state must be an object");
      AnimatorState st;
      st.name = Text(s, "name", source);
      st.tag = Text(s, "tag", source, false);
      st.nameHash = AnimatorStringToHash(st.name);
      // The full path joins layer and state with a dot, for example "Base.jump", which tells apart
      // states of the same name on different layers.
      st.fullPathHash = AnimatorStringToHash(layer.name + "." + st.name);
      st.tagHash = AnimatorStringToHash(st.tag);
      const std::string clip = Text(s, "clip", source, false);
      if (!clip.empty()) {
        // An unmatched name leaves st.clip at its initial -1, which the next check catches. The
        // clip's length is copied into the state; a state without a clip keeps the default of 1.
        for (size_t i = 0; i < c->animationClips.size(); ++i)
          if (c->animationClips[i].name == clip) st.clip = static_cast<int32_t>(i);
        if (st.clip < 0) Fail(source, "state \"" + st.name + "\" names an unknown clip \"" + clip + "\"");
        st.length = c->animationClips[st.clip].length;
      }
      st.speed = Number(s, "speed", 1, source);
      st.loop = Flag(s, "loop", false, source);
      layer.states.push_back(std::move(st));
    }
    // Refusing an empty layer is what makes 0 a valid index for the default state below.
    if (layer.states.empty()) Fail(source, "layer \"" + layer.name + "\" has no states");
    layer.defaultState = l.contains("defaultState") ? stateIndex(Text(l, "defaultState", source)) : 0;
    // Any-state transitions are gathered apart so that they end up first, with file order kept
    // inside each group. Listed as idle->run, Any->attack, attack->idle, they are stored as
    // Any->attack, idle->run, attack->idle.
    std::vector<AnimatorTransition> fromAny, fromState;
    for (const auto& t : Array(l, "transitions", source)) {
      if (!t.is_object()) Fail(source, "a transition must be an object");
      AnimatorTransition tr;
      const std::string from = Text(t, "from", source);
      // "Any" is reserved here: a state with that name could never be given as a source.
      tr.from = from == "Any" ? -1 : stateIndex(from);
      tr.to = stateIndex(Text(t, "to", source));
      tr.hasExitTime = Flag(t, "hasExitTime", false, source);
      tr.exitTime = Number(t, "exitTime", 1, source);
      tr.duration = Number(t, "duration", 0, source);
      for (const auto& cond : Array(t, "conditions", source)) {
        if (!cond.is_object()) Fail(source, "a condition must be an object");
        AnimatorCondition co;
        const std::string par = Text(cond, "parameter", source);
        co.parameter = c->FindParameter(AnimatorStringToHash(par));
        if (co.parameter < 0) Fail(source, "a condition names an unknown parameter \"" + par + "\"");
        const std::string mode = Text(cond, "mode", source);
        static const std::pair<const char*, AnimatorConditionMode> modes[] = {
            {"If", AnimatorConditionMode::If},         {"IfNot", AnimatorConditionMode::IfNot},
            {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
            {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
        bool known = false;
        for (auto& [n, m] : modes)
          if (mode == n) {
            co.mode = m;
            known = true;
          }
        if (!known) Fail(source, "a condition has an unknown mode \"" + mode + "\"");
        co.threshold = Number(cond, "threshold", 0, source);
        tr.conditions.push_back(co);
      }
      // With neither a condition nor an exit time there would be nothing for the transition to
      // wait for.
      if (tr.conditions.empty() && !tr.hasExitTime)
        Fail(source, "a transition to \"" + layer.states[tr.to].name + "\" needs a condition or an exit time");
      (tr.from < 0 ? fromAny : fromState).push_back(std::move(tr));
    }
    layer.transitions = std::move(fromAny);
    layer.transitions.insert(layer.transitions.end(), fromState.begin(), fromState.end());
    c->layers.push_back(std::move(layer));
  }
  if (c->layers.empty()) Fail(source, "a controller needs a layer");
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
  auto& part = EngineContext::Of<ControllersPart>("AnimatorController");
  // Only successes are cached. A missing or malformed asset is looked up again, and logged again,
  // on each call.
  if (auto it = part.cache.find(path); it != part.cache.end()) return it->second;
  auto asset = Resources::Load<TextAsset>(path);
  if (!asset) {
    Debug::LogError("animator controller not found: " + path);
    return nullptr;
  }
  try {
    // Parse either returns a complete controller or throws, so a half-read one never reaches the
    // cache.
    auto c = Parse(asset->text(), path);
    part.cache.emplace(path, c);
    return c;
  } catch (const FormatException& e) {
    Debug::LogError(e.what());
    return nullptr;
  }
}

}  // namespace engine
