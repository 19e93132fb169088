#pragma once
// One role report to the channel SDK, sent as JSON (encodeGameData). Texts
// that were never set travel as JSON null.
#include <cstdint>
#include <optional>
#include <string>

class VantuExtraGameData {
 public:
  static constexpr int32_t TYPE_SELECT_SERVER = 1;
  static constexpr int32_t TYPE_CREATE_ROLE = 2;
  static constexpr int32_t TYPE_ENTER_GAME = 3;
  static constexpr int32_t TYPE_LEVEL_UP = 4;
  static constexpr int32_t TYPE_EXIT_GAME = 5;

  int32_t dataType = 0;
  std::optional<std::string> roleID;
  std::optional<std::string> roleName;
  std::optional<std::string> roleLevel;
  int32_t serverID = 0;
  std::optional<std::string> serverName;
  int32_t moneyNum = 0;
  std::optional<std::string> roleCreateTime;
  std::optional<std::string> roleLevelUpTime;
};
