#include "resources/GameResDataMgr.h"

#include <algorithm>

#include "config_data/Model_configData.h"
#include "config_data/ResRowFields.h"
#include "core/log/ClientLogger.h"

void GameResDataMgr::SingletonCreate() { parse(); }

void GameResDataMgr::SingletonDestroy() {
  bundleMap.clear();
  resMap.clear();
}

std::optional<std::vector<std::string>> GameResDataMgr::GetBundleList(int32_t resType) {
  parse();
  auto it = bundleMap.find(resType);
  if (it == bundleMap.end()) return std::nullopt;
  return it->second;
}

std::optional<std::vector<std::string>> GameResDataMgr::GetResourceIds(const std::string& bundle) {
  parse();
  auto it = resMap.find(bundle);
  if (it == resMap.end()) return std::nullopt;
  return it->second;
}

void GameResDataMgr::parse() {
  if (isParseTable) return;
  auto table = Model_configData::GetResData();
  if (!table) {
    ClientLogger::Error("==> SysGameResVo is NULL !!");
    return;
  }
  isParseTable = true;
  bundleMap.clear();
  resMap.clear();
  static const engine::VariantMap kNoMembers;
  for (const auto& [key, value] : *table) {
    const engine::VariantMap& row = value.kind() == engine::Variant::Kind::Map ? value.map() : kNoMembers;
    const int32_t type = OmbrelClient::Resource::ResRowInt(row, "type");
    std::string bundle = OmbrelClient::Resource::ResRowText(row, "bundle");
    std::string id = OmbrelClient::Resource::ResRowText(row, "id");
    auto& bundles = bundleMap[type];
    if (std::find(bundles.begin(), bundles.end(), bundle) == bundles.end()) bundles.push_back(bundle);
    resMap[bundle].push_back(std::move(id));
  }
}
