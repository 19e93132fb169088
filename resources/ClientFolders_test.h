#pragma once
// Test helper: the editor platform kind's client folders inside a temporary
// folder (persistent data, the application's Assets with its packaged
// content, and the data folder beside them). Returns the data folder.
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"

namespace OmbrelClient::test {

inline std::string ConfigureClientFolders(const engine::TempFolder& tmp) {
  engine::ApplicationConfig c;
  c.platform = engine::RuntimePlatform::LinuxEditor;
  c.persistentDataPath = tmp / "persistent";
  c.dataPath = tmp / "app/Assets";
  engine::Application::Configure(c);
  const std::string data = tmp / "app/ombrelclient";
  engine::FileSystem::CreateDirectory(data);
  engine::FileSystem::CreateDirectory(tmp / "app/Assets/StreamingAssets");
  return data;
}

}  // namespace OmbrelClient::test
