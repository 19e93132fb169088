#include "core/text/CommonUtils.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"

namespace OmbrelClient::Utils {

void CommonUtils::DestroyObject(const engine::Ref<engine::Object>& obj) { engine::Destroy(obj); }

void CommonUtils::DestroyObject(const engine::Ref<engine::Object>& obj, float delay) { engine::Destroy(obj, delay); }

void CommonUtils::SetActive(const engine::Ref<engine::GameObject>& obj, bool state) {
  if (!obj.raw()) throw engine::NullReferenceException("Object reference not set to an instance of an object.");
  if (!obj) throw engine::MissingReferenceException("The object of type 'GameObject' has been destroyed but you are still trying to access it.");
  obj->SetActive(state);
}

}  // namespace OmbrelClient::Utils
