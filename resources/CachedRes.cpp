/*
 * Looks up built-in objects by path through per-client maps, loading on the first request and
 * answering from the map afterwards. Textures, sounds, spell templates and plain objects share
 * getFrom, which stores untyped objects and leaves the type conversion to its callers. UI
 * templates have a typed map and their own lookup, while units go to ResourceWrapper each time.
 * Clones are made from the shared templates, so changes belong on the clone.
 */
#include "resources/CachedRes.h"

#include "core/context/ClientContext.h"
#include "core/text/NotFoundException.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/Variant.h"
#include "engine/scene/GameObject.h"
#include "resources/ResourceWrapper.h"
#include "skills/DestroySpellTimed.h"

namespace OmbrelClient::Resource {

namespace {

// The maps are separate, so one path asked for as a texture and as a sound is loaded and stored
// once in each.
struct CachedResStatics : ClientContext::Part {
  CachedRes::Cache _textures;
  std::unordered_map<std::string, engine::Ref<engine::GameObject>> _uiTemps;
  CachedRes::Cache _audios;
  CachedRes::Cache _spellsPrefabs;
  CachedRes::Cache _res;
};

CachedResStatics& Statics() { return ClientContext::Of<CachedResStatics>(); }

}  // namespace

CachedRes::Cache& CachedRes::_textures() { return Statics()._textures; }
std::unordered_map<std::string, engine::Ref<engine::GameObject>>& CachedRes::_uiTemps() { return Statics()._uiTemps; }
CachedRes::Cache& CachedRes::_audios() { return Statics()._audios; }
CachedRes::Cache& CachedRes::_spellsPrefabs() { return Statics()._spellsPrefabs; }
CachedRes::Cache& CachedRes::_res() { return Statics()._res; }

engine::Ref<engine::Object> CachedRes::loadRes(const std::string& path) { return getFrom(path, _res()); }

// The throw comes before the insert, so a miss leaves no entry and the next call tries the load
// again.
engine::Ref<engine::Object> CachedRes::getFrom(const std::string& path, Cache& cache) {
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto obj = ResourceWrapper::Load(path);
  if (!obj) throw NotFoundException("resource:" + path + " is not found!");
  cache.emplace(path, obj);
  return obj;
}

engine::Ref<engine::Texture> CachedRes::getTex(const std::string& path) {
  return getFrom(path, _textures()).As<engine::Texture>();
}

engine::Ref<engine::AudioClip> CachedRes::getAudio(const std::string& fileName) {
  // The prefix is part of the cache key: "hit" is stored as "Audio/hit".
  return getFrom("Audio/" + fileName, _audios()).As<engine::AudioClip>();
}

engine::Ref<engine::GameObject> CachedRes::getSpellPrefab(const std::string& resPath) {
  return getFrom(resPath, _spellsPrefabs()).As<engine::GameObject>();
}

engine::Ref<engine::GameObject> CachedRes::getClonedSpell(const std::string& spellPath) {
  auto prefab = getSpellPrefab(spellPath);
  // A missing path has already thrown inside getFrom, so this branch handles an object that exists
  // but is no GameObject. The two cases therefore carry different messages.
  if (!prefab) throw NotFoundException(engine::FormatComposite(TEMP_SPELL_NOT_FOUND, {engine::Variant(spellPath)}));
  auto clone = ResourceWrapper::Instantiate(prefab);
  // The component goes on the clone because the prefab is the cached object that later clones are
  // made from. A template that already carries it gets no second one.
  if (clone && !clone->GetComponent<::DestroySpellTimed>()) clone->AddComponent<::DestroySpellTimed>();
  return clone;
}

engine::Ref<engine::GameObject> CachedRes::getUITemplate(const std::string& uiName) {
  if (auto it = _uiTemps().find(uiName); it != _uiTemps().end()) return it->second;
  // The typed load makes an object of another type count as missing, so unlike getFrom nothing of
  // the wrong type gets cached here.
  auto prefab = ResourceWrapper::Load<engine::GameObject>("UITemplate/" + uiName);
  if (!prefab) throw NotFoundException(uiName);
  _uiTemps().emplace(uiName, prefab);
  return prefab;
}

engine::Ref<engine::GameObject> CachedRes::getUnitAtResPath(const std::string& resPath) {
  return ResourceWrapper::Load<engine::GameObject>(resPath);
}

engine::Ref<engine::GameObject> CachedRes::getClonedUnit(const std::string& resPath) {
  auto prefab = getUnitAtResPath(resPath);
  // A missing unit gives null instead of an exception, so callers must test the result.
  return prefab ? ResourceWrapper::Instantiate(prefab) : engine::Ref<engine::GameObject>();
}

engine::Ref<engine::Texture2D> CachedRes::GetShinedFigure(const std::string& fig) {
  if (fig.empty()) return engine::Ref<engine::Texture2D>();
  auto tex = getTex("Texture/MagicBottle/Shined_figures_" + fig);
  // Reached when the path holds something other than a texture; a path that holds nothing has
  // already thrown in getTex.
  if (!tex) return engine::Ref<engine::Texture2D>();
  auto tex2d = tex.As<engine::Texture2D>();
  if (!tex2d) throw engine::InvalidCastException("Specified cast is not valid.");
  return tex2d;
}

}  // namespace OmbrelClient::Resource
