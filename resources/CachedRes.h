#pragma once
// CachedRes: the current client's caches (ClientContext) of objects taken from
// the engine's built-in resource folder by path (the action framework's
// "Prefab/Skill/EffectNode", spell templates, UI templates, textures, sounds).
// Nothing clears them; they go with the client's engine.
// A missing built-in object raises NotFoundException, the one failure of the
// resource subsystem that reaches the caller as an exception.
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
class Object;
class Texture;
class Texture2D;
}  // namespace engine

namespace OmbrelClient::Resource {

class CachedRes {
 public:
  using Cache = std::unordered_map<std::string, engine::Ref<engine::Object>>;

  static Cache& _textures();
  static std::unordered_map<std::string, engine::Ref<engine::GameObject>>& _uiTemps();
  static Cache& _audios();
  static Cache& _spellsPrefabs();
  static Cache& _res();

  static inline const std::string TEMP_SPELL_NOT_FOUND = "spellprefab:{0,-15} is not found!";

  static engine::Ref<engine::Object> loadRes(const std::string& path);
  // The cached object of the path, else the built-in object, then cached;
  // NotFoundException "resource:<path> is not found!" when there is none.
  static engine::Ref<engine::Object> getFrom(const std::string& path, Cache& cache);
  // The conversions yield null when the cached object is of another type.
  static engine::Ref<engine::Texture> getTex(const std::string& path);
  static engine::Ref<engine::AudioClip> getAudio(const std::string& fileName);  // "Audio/" + fileName
  static engine::Ref<engine::GameObject> getSpellPrefab(const std::string& resPath);
  // A clone of the spell template carrying DestroySpellTimed, so that it
  // removes itself; NotFoundException when the path holds no template.
  static engine::Ref<engine::GameObject> getClonedSpell(const std::string& spellPath);
  // "UITemplate/" + uiName, cached by uiName; NotFoundException(uiName) when missing.
  static engine::Ref<engine::GameObject> getUITemplate(const std::string& uiName);
  // Not cached.
  static engine::Ref<engine::GameObject> getUnitAtResPath(const std::string& resPath);
  static engine::Ref<engine::GameObject> getClonedUnit(const std::string& resPath);
  // "Texture/MagicBottle/Shined_figures_" + fig; null for an empty fig.
  // InvalidCastException for a texture that is not a 2D texture.
  static engine::Ref<engine::Texture2D> GetShinedFigure(const std::string& fig);
  static engine::Ref<engine::Texture> getSkinTex(int32_t) { return engine::Ref<engine::Texture>(); }
  static engine::Ref<engine::Texture> getFullImgs(int32_t) { return engine::Ref<engine::Texture>(); }
};

}  // namespace OmbrelClient::Resource
