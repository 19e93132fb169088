#pragma once
// Bundle names per resource kind and resource ids per bundle, built once from
// the resource table.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/context/Singleton.h"

class GameResDataMgr : public Singleton<GameResDataMgr> {
 public:
  // Reads the table.
  void SingletonCreate() override;
  // Empties both maps; the table is not read again by this instance.
  void SingletonDestroy() override;

  // The kind's distinct bundle names in first-seen order, or the bundle's
  // resource ids ("id") in table order with repeats; nullopt when there is
  // none. Both read the table first when it has not been read.
  std::optional<std::vector<std::string>> GetBundleList(int32_t resType);
  std::optional<std::vector<std::string>> GetResourceIds(const std::string& bundle);

  // Walks the resource table once; without a table it logs an error and
  // leaves isParseTable clear, so that the next query tries again.
  void parse();

  std::map<int32_t, std::vector<std::string>> bundleMap;
  std::unordered_map<std::string, std::vector<std::string>> resMap;
  bool isParseTable = false;
};
