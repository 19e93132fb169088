/*
 * Turns JSON text into game objects for templates and scenes. It works in two passes: Build
 * creates the objects and components and only notes each component's "fields", then ApplyFields
 * sets them once all roots are known, so a field can refer to an object that comes later in the
 * file. A wrong entry stops the load with a FormatException naming the source and the object's
 * path. A scene receives its roots only after both passes have succeeded.
 */
#include "engine/data/ObjectFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Convert.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TypeRegistry.h"
#include "engine/data/JsonConvert.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"

namespace engine {

using ojson = nlohmann::ordered_json;

namespace {

std::string ReadFile(const std::string& path) {
  // Binary mode hands the bytes to the parser unchanged on every platform.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IOException("cannot open file: " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Builds the trees of one file; references are resolved once every object exists.
class Builder {
 public:
  // Keeps a reference to assets, not a copy, so the resolver must outlive the builder; the parse
  // functions below hold it for their whole call.
  Builder(std::string source, const ObjectFile::AssetResolver& assets) : source_(std::move(source)), assets_(assets) {}

  // Builds one object and, by recursion, its children. path is the parent's path, empty for a
  // root, and serves only error messages: "Gun" under "Unit" reports as "Unit/Gun".
  Ref<GameObject> Build(const ojson& node, const std::string& path) {
    if (!node.is_object()) Fail(path, "an object must be a JSON object");
    // Read before the loop so that errors in members placed ahead of "name" already carry it.
    std::string name = node.contains("name") ? String(node["name"], path, "name") : std::string("GameObject");
    auto go = GameObject::CreateTemplate(name);
    std::string here = path.empty() ? name : path + "/" + name;
    for (auto it = node.begin(); it != node.end(); ++it) {
      const std::string& key = it.key();
      const ojson& v = it.value();
      // These are handled apart: components are added after tag, layer, active state and transform
      // are set, and children after the components, whatever the order in the file.
      if (key == "name" || key == "children" || key == "components") continue;
      if (key == "tag") {
        std::string tag = String(v, here, "tag");
        if (!TagManager::IsTag(tag)) Fail(here, "tag \"" + tag + "\" is not defined");
        go->set_tag(tag);
      } else if (key == "layer") {
        // Stays -1 for a value that gives no layer: a fraction such as 3.5, or a number outside
        // the int32 range, whose overflow is caught; an unknown name gives -1 as well. The range
        // check then refuses it, along with 32 and above.
        int32_t layer = -1;
        if (v.is_string()) {
          layer = LayerMask::NameToLayer(v.get<std::string>());
        } else if (v.is_number_integer()) {
          try {
            layer = CheckedToInteger<int32_t>(v.get<double>());
          } catch (const OverflowException&) {
          }
        }
        if (layer < 0 || layer > 31) Fail(here, "layer " + v.dump() + " is not defined");
        go->set_layer(layer);
      } else if (key == "active") {
        if (!v.is_boolean()) Fail(here, "\"active\" must be true or false");
        go->SetActive(v.get<bool>());
      } else if (key == "transform") {
        ReadTransform(*go->transform(), v, here);
      } else {
        Fail(here, "unknown member \"" + key + "\"");
      }
    }
    if (node.contains("components")) {
      const ojson& comps = node["components"];
      if (!comps.is_array()) Fail(here, "\"components\" must be an array");
      for (auto& c : comps) ReadComponent(*go, c, here);
    }
    if (node.contains("children")) {
      const ojson& children = node["children"];
      if (!children.is_array()) Fail(here, "\"children\" must be an array");
      for (auto& c : children) {
        auto child = Build(c, here);
        child->transform()->SetParent(go->transform(), false);
      }
    }
    return go;
  }

  void AddRoot(const Ref<GameObject>& root) { roots_.push_back(root); }

  // Sets every field, references included; throws naming the object and field.
  void ApplyFields() {
    for (auto& p : pending_) {
      for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        const FieldDescriptor* f = p.type->FindField(it.key());
        // A field registered without a setter is refused like an unknown one.
        if (!f || !f->set) Fail(p.path, p.type->shortName + " has no field \"" + it.key() + "\"");
        // Outside the try below, so a bad reference keeps its own message, while an error thrown
        // by the setter gets the type and field name added.
        Variant value = Resolve(it.value(), p.path);
        try {
          f->set(p.type->FieldTarget(f, *p.component), value);
        } catch (const std::exception& e) {
          Fail(p.path, p.type->shortName + "." + it.key() + ": " + e.what());
        }
      }
    }
  }

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw FormatException(source_ + ": " + (where.empty() ? std::string() : where + ": ") + what);
  }

 private:
  // One component's fields, waiting for ApplyFields. component and fields are plain pointers, the
  // first to a part of the built tree, the second into the parsed document, so tree and document
  // must both live until ApplyFields has run.
  struct Pending {
    Component* component;
    const TypeInfo* type;
    const ojson* fields;
    std::string path;
  };

  std::string String(const ojson& v, const std::string& where, const char* what) const {
    if (!v.is_string()) Fail(where, std::string("\"") + what + "\" must be a string");
    return v.get<std::string>();
  }

  Vector3 Vec3(const ojson& v, const std::string& where, const char* what) const {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      Fail(where, std::string("\"") + what + "\" must be an array of 3 numbers");
    return Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  }

  void ReadTransform(Transform& t, const ojson& v, const std::string& where) {
    if (!v.is_object()) Fail(where, "\"transform\" must be an object");
    // Members apply in file order, and "euler" and "rotation" both set the local rotation, so when
    // both are given the later one stands.
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& key = it.key();
      if (key == "position") {
        t.set_localPosition(Vec3(it.value(), where, "position"));
      } else if (key == "euler") {
        t.set_localEulerAngles(Vec3(it.value(), where, "euler"));
      } else if (key == "scale") {
        t.set_localScale(Vec3(it.value(), where, "scale"));
      } else if (key == "rotation") {
        const ojson& q = it.value();
        if (!q.is_array() || q.size() != 4) Fail(where, "\"rotation\" must be an array of 4 numbers");
        for (auto& x : q)
          if (!x.is_number()) Fail(where, "\"rotation\" must be an array of 4 numbers");
        t.set_localRotation(Quaternion(q[0].get<float>(), q[1].get<float>(), q[2].get<float>(), q[3].get<float>()));
      } else {
        Fail(where, "unknown transform member \"" + key + "\"");
      }
    }
  }

  void ReadComponent(GameObject& go, const ojson& c, const std::string& where) {
    if (!c.is_object() || !c.contains("type")) Fail(where, "a component needs a \"type\"");
    std::string typeName = String(c["type"], where, "type");
    const TypeInfo* type = TypeRegistry::FindByName(typeName);
    // A registered type without a factory cannot be created from a file, so it is reported as
    // unknown too.
    if (!type || !type->factory) Fail(where, "unknown component type \"" + typeName + "\"");
    auto comp = go.AddComponent(*type);
    if (!comp) Fail(where, "cannot add component \"" + typeName + "\"");
    for (auto it = c.begin(); it != c.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      if (key == "enabled") {
        if (!it.value().is_boolean()) Fail(where, "\"enabled\" must be true or false");
        // Only a Behaviour takes the value; on other components it is checked and then has no
        // effect.
        if (auto* b = dynamic_cast<Behaviour*>(comp.raw())) b->set_enabled(it.value().get<bool>());
      } else if (key == "fields") {
        if (!it.value().is_object()) Fail(where, "\"fields\" must be an object");
        pending_.push_back({comp.raw(), type, &it.value(), where});
      } else {
        Fail(where, "unknown component member \"" + key + "\"");
      }
    }
  }

  // Turns one field value into a Variant. An object with "$ref" becomes a game object, or one of
  // its components when "component" is given; one with "$asset" becomes what the resolver returns.
  // Arrays and other objects are walked, so references work at any depth inside them, and the rest
  // converts as plain JSON. {"$ref": "Unit/Gun"} gives the object Gun under the root Unit.
  Variant Resolve(const ojson& v, const std::string& where) {
    if (v.is_object() && v.contains("$ref")) {
      if (!v["$ref"].is_string()) Fail(where, "\"$ref\" must be a path");
      std::string path = v["$ref"].get<std::string>();
      GameObject* target = FindByPath(path);
      if (!target) Fail(where, "reference to a missing object \"" + path + "\"");
      if (v.contains("component")) {
        if (!v["component"].is_string()) Fail(where, "\"component\" must be a class name");
        auto comp = target->GetComponent(v["component"].get<std::string>());
        if (!comp) Fail(where, "\"" + path + "\" has no component " + v["component"].get<std::string>());
        return Variant(comp);
      }
      return Variant(Ref<GameObject>(target));
    }
    if (v.is_object() && v.contains("$asset")) {
      if (!v["$asset"].is_string()) Fail(where, "\"$asset\" must be a name");
      std::string name = v["$asset"].get<std::string>();
      // With no resolver given, any "$asset" ends as a missing asset.
      Ref<Object> asset = assets_ ? assets_(name) : Ref<Object>();
      if (!asset) Fail(where, "missing asset \"" + name + "\"");
      return Variant(asset);
    }
    if (v.is_array()) {
      VariantArray a;
      for (auto& x : v) a.push_back(Resolve(x, where));
      return Variant(std::move(a));
    }
    if (v.is_object()) {
      VariantMap m;
      for (auto it = v.begin(); it != v.end(); ++it) m.emplace_back(it.key(), Resolve(it.value(), where));
      return Variant(std::move(m));
    }
    return JsonToVariant(v);
  }

  // "Unit/Gun/Barrel" looks for a root named "Unit" and asks its transform for "Gun/Barrel". Roots
  // of the same name are tried in file order until one has the rest of the path; a bare "Unit"
  // gives the first. Only roots passed to AddRoot are searched, so a file cannot refer to objects
  // already in the scene.
  GameObject* FindByPath(const std::string& path) const {
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& root : roots_) {
      if (root->name() != first) continue;
      if (slash == std::string::npos) return root.raw();
      auto t = root->transform()->Find(path.substr(slash + 1));
      if (t) return t->gameObject();
    }
    return nullptr;
  }

  std::string source_;
  const ObjectFile::AssetResolver& assets_;
  std::vector<Ref<GameObject>> roots_;
  std::vector<Pending> pending_;
};

// Destroys the trees built so far: nothing of a failed file survives.
void Discard(std::vector<Ref<GameObject>>& trees) {
  for (auto& t : trees) ObjectAccess::MarkDestroyed(*t.raw());
  trees.clear();
}

}  // namespace

Ref<GameObject> ObjectFile::ParseTemplate(std::string_view json, std::string_view sourceName,
                                          const AssetResolver& assets) {
  ojson doc = ParseOrderedJsonText(json, sourceName);
  Builder b{std::string(sourceName), assets};
  if (!doc.is_object()) b.Fail("", "a template must be one JSON object");
  std::vector<Ref<GameObject>> built;
  try {
    auto root = b.Build(doc, "");
    built.push_back(root);
    // The root must be added before ApplyFields, or references to the template's own objects would
    // not be found.
    b.AddRoot(root);
    b.ApplyFields();
    return root;
  } catch (...) {
    Discard(built);
    throw;
  }
}

Ref<GameObject> ObjectFile::LoadTemplate(const std::string& path, const AssetResolver& assets) {
  return ParseTemplate(ReadFile(path), path, assets);
}

void ObjectFile::ParseScene(std::string_view json, std::string_view sourceName, Scene& scene,
                            const AssetResolver& assets) {
  ojson doc = ParseOrderedJsonText(json, sourceName);
  Builder b{std::string(sourceName), assets};
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    b.Fail("", "a scene must be an object with an \"objects\" array");
  std::vector<Ref<GameObject>> built;
  try {
    for (auto& node : doc["objects"]) {
      auto root = b.Build(node, "");
      built.push_back(root);
      b.AddRoot(root);
    }
    b.ApplyFields();
  } catch (...) {
    Discard(built);
    throw;
  }
  // Reached only when the whole file was good, so a file with an error adds no root to the scene.
  // Roots go in by file order.
  auto& sys = SceneSystem::Require();
  for (auto& root : built) sys.AddRoot(root.shared(), &scene);
}

void ObjectFile::LoadScene(const std::string& path, Scene& scene, const AssetResolver& assets) {
  // The path doubles as the source name, so errors name the file.
  ParseScene(ReadFile(path), path, scene, assets);
}

}  // namespace engine
