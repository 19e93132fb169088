#pragma once
// Reads the packaged game configuration (completed with the web configuration).
#include "core/Manager.h"

namespace OmbrelClient::Framework {

class AppInitManager;

class WebManager : public Manager {
 public:
  static inline engine::Ref<WebManager> Instance;
  void Awake() override { Instance = engine::Ref<WebManager>(this); }
  // Reads "game_config.json" and hands the record to the start-up manager.
  void LoadFromLocal(const engine::Ref<AppInitManager>& initManager);
};

}  // namespace OmbrelClient::Framework
