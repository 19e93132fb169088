/*
 * Builds a Material from JSON text in one pass: name, shader and queue first, then the four
 * property sections. Absent members are skipped, while a present one of the wrong type ends in
 * Bad, which puts the source name before the problem. The material is returned only after the last
 * section, so a caller never receives a half-read one.
 */
#include "engine/assets/MaterialFile.h"

#include <cstdint>

#include "engine/base/Convert.h"
#include "engine/base/Exceptions.h"
#include "engine/data/JsonConvert.h"

namespace engine {

namespace {

[[noreturn]] void Bad(const std::string& where, const std::string& what) { throw FormatException(where + ": " + what); }

// The result points into `j` and is valid only while that document lives. Null means the section
// is absent; a section that is JSON null is an error.
const nlohmann::ordered_json* Section(const nlohmann::ordered_json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return nullptr;
  if (!it->is_object()) Bad(where, std::string("\"") + key + "\" must be an object of properties");
  return &*it;
}

Vector4 ReadVector(const nlohmann::ordered_json& v, const std::string& where, const std::string& prop, float last) {
  if (!v.is_array() || v.size() < 3 || v.size() > 4) Bad(where, "\"" + prop + "\" must be an array of 3 or 4 numbers");
  // `last` stands unless a fourth number replaces it: [1, 0, 0] becomes (1, 0, 0, 1) for a colour.
  float c[4] = {0, 0, 0, last};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) Bad(where, "\"" + prop + "\" must be an array of 3 or 4 numbers");
    c[i] = v[i].get<float>();
  }
  return Vector4(c[0], c[1], c[2], c[3]);
}

}  // namespace

Ref<Material> MaterialFile::Parse(std::string_view json, std::string_view sourceName, std::string defaultName,
                                  const TextureResolver& textures) {
  const std::string where(sourceName);
  // Ordered parsing keeps the file's order, so the resolver is asked for textures in that order.
  const nlohmann::ordered_json j = ParseOrderedJsonText(json, sourceName);
  if (!j.is_object()) Bad(where, "a material must be a JSON object");
  auto m = New<Material>();
  m->set_name(std::move(defaultName));
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) Bad(where, "\"name\" must be a non-empty text");
    m->set_name(it->get<std::string>());
  }
  if (auto it = j.find("shader"); it != j.end()) {
    if (!it->is_string()) Bad(where, "\"shader\" must be a text");
    m->set_shader(it->get<std::string>());
  }
  if (auto it = j.find("renderQueue"); it != j.end()) {
    if (!it->is_number_integer()) Bad(where, "\"renderQueue\" must be an integer");
    try {
      // Going through double keeps a value such as 3000000000 whole for the range check, and a
      // double holds every int32_t exactly. The overflow is rethrown as a FormatException so that
      // it names the file.
      m->renderQueue = CheckedToInteger<int32_t>(it->get<double>());
    } catch (const OverflowException& e) {
      Bad(where, std::string("\"renderQueue\": ") + e.what());
    }
  }
  if (auto* s = Section(j, "floats", where))
    for (auto& [k, v] : s->items()) {
      if (!v.is_number()) Bad(where, "\"" + k + "\" must be a number");
      m->SetFloat(k, v.get<float>());
    }
  if (auto* s = Section(j, "colors", where))
    for (auto& [k, v] : s->items()) m->SetVector(k, ReadVector(v, where, k, 1.0f));
  // Read after the colours, so a property named in both sections is set to its vector last.
  if (auto* s = Section(j, "vectors", where))
    for (auto& [k, v] : s->items()) m->SetVector(k, ReadVector(v, where, k, 0.0f));
  if (auto* s = Section(j, "textures", where))
    for (auto& [k, v] : s->items()) {
      if (!v.is_string() && !v.is_null()) Bad(where, "\"" + k + "\" must name a texture or be null");
      // Stays null for a JSON null or without a resolver; the property is set all the same.
      Ref<Texture> tex;
      if (v.is_string() && textures) tex = textures(v.get<std::string>());
      m->SetTexture(k, tex);
    }
  return m;
}

}  // namespace engine
