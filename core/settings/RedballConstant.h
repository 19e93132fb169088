/*
 * Gives names to the notice strings, so that code can compare and send them without repeating the
 * literals.
 */
#pragma once
// Names of the server's push notices for the red-dot markers.
#include <string>

// Declared outside any namespace, unlike the other classes of this folder.
class RedballConstant {
 public:
  // Inline lets many source files include this header and still share one string object per name.
  static inline const std::string C_PUSH_MSG_MAIL = "mail";
  static inline const std::string C_PUSH_MSG_JOINGANG = "join_gang";
  static inline const std::string C_PUSH_MSG_JOIN_CONFIRMED_GANG = "join_confirmed";
  // The spellings do not follow one pattern: this value has capitals, others use underscores or
  // mix both. String comparison is case-sensitive, so keep each one exactly as it is.
  static inline const std::string C_PUSH_MSG_GangEnergyGive = "GangEnergyGive";
  static inline const std::string C_PUSH_MSG_REDPOINT_JJC = "redPoint_jjc";
  static inline const std::string C_PUSH_MSG_REDPOINT_FABAO = "redPoint_fabao";
  static inline const std::string C_PUSH_MSG_KICK = "kick";
  static inline const std::string C_PUSH_MSG_HOTFIX = "hotfix";
  static inline const std::string C_PUSH_MSG_NETWORK_ERROR = "network_error";
  static inline const std::string C_PUSH_MSG_GANG_BOSS_DEAD = "gang_boss_dead";
  static inline const std::string C_PUSH_MSG_RESET = "reset";
  static inline const std::string C_PUSH_MSG_FRIEND_ADD = "friend_add";
  static inline const std::string C_PUSH_MSG_FRIEND_DEL = "friend_del";
  static inline const std::string C_PUSH_MSG_POWER_GIVE = "power_give";
  static inline const std::string C_PUSH_MSG_FRIEND_CONFIRMED = "friend_confirmed";
  static inline const std::string C_PUSH_MSG_GM_ADD = "gm_add";
};
