/*
 * Indexes the resource table in one pass, by kind and by bundle, and answers queries with copies
 * of the stored lists. Each query calls parse first, so it works even before SingletonCreate has
 * run.
 */
#include "resources/GameResDataMgr.h"

#include <algorithm>

#include "config_data/Model_configData.h"
#include "config_data/ResRowFields.h"
#include "core/log/ClientLogger.h"
#include "resources/ResTableFields.h"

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
  // Read whole before anything is kept: a row that cannot be read throws and
  // leaves no half-read table behind (the next lookup reads it again).
  decltype(bundleMap) bundles;
  decltype(resMap) resources;
  static const engine::VariantMap kNoMembers;
  for (const auto& [key, value] : *table) {
    // A value that is not a map is not skipped; it goes through the readers below as a row without
    // members.
    const engine::VariantMap& row = value.kind() == engine::Variant::Kind::Map ? value.map() : kNoMembers;
    const int32_t type = OmbrelClient::Resource::ResTableInt(row, "type", key);
    std::string bundle = OmbrelClient::Resource::ResRowText(row, "bundle");
    std::string id = OmbrelClient::Resource::ResRowText(row, "id");
    auto& list = bundles[type];
    // Rows (1, "a"), (1, "b"), (1, "a") give kind 1 the list a, b, while "a" collects two ids.
    if (std::find(list.begin(), list.end(), bundle) == list.end()) list.push_back(bundle);
    resources[bundle].push_back(std::move(id));
  }
  bundleMap = std::move(bundles);
  resMap = std::move(resources);
  // A table without rows gets here too and counts as read.
  isParseTable = true;
}
