#include "core/log/LoggerTags.h"

#include "core/log/ClientLogger.h"
#include "engine/scene/Objects.h"

namespace OmbrelClient::Utils {

void LoggerTags::Awake() {
  engine::DontDestroyOnLoad(gameObjectRef());
  Apply();
}

void LoggerTags::Apply() {
  for (const auto& e : Tags) ClientLogger::SetTagInfo(e.Tag, e.Color, e.Enable);
}

void LoggerTags::Refresh() {
  for (const auto& tag : ClientLogger::Tags()) {
    auto info = ClientLogger::GetTagInfo(tag);
    if (!info) continue;
    bool found = false;
    for (auto& e : Tags) {
      if (e.Tag == tag) {
        e.Color = info->Color;
        e.Enable = info->Enable;
        found = true;
        break;
      }
    }
    if (!found) Tags.push_back(LoggerEntry{tag, info->Enable, info->Color});
  }
}

void LoggerTags::Clear() {
  Tags.clear();
  ClientLogger::Clear();
}

}  // namespace OmbrelClient::Utils
