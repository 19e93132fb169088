#pragma once
// A template-carried list of logger tags (tag, switch, colour) that is applied
// to the logger's tag table and can be refreshed from it.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace OmbrelClient::Utils {

class LoggerTags : public engine::Behaviour {
 public:
  struct LoggerEntry {
    std::string Tag;
    bool Enable = false;
    std::string Color;
  };

  std::vector<LoggerEntry> Tags;

  // Keeps the object across scene loads, then applies the list.
  void Awake() override;
  // Entry by entry, in list order: a later entry of the same tag wins.
  void Apply();
  // Copies the logger's table back: known tags update their first entry,
  // unknown ones are appended; entries of tags the logger lacks stay.
  void Refresh();
  // Empties the list and the logger's tag table.
  void Clear();
};

// A settings component without fields or behaviour.
class LoggerTagsConfig : public engine::Behaviour {};

}  // namespace OmbrelClient::Utils
