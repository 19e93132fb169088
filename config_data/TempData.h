#pragma once
// Key names of the account and server values that the scripts keep.
#include <string>

class TempData {
 public:
  static inline const std::string accountName = "accountname";
  static inline const std::string accountPassword = "accountpassword";
  static inline const std::string accountId = "accountid";
  static inline const std::string roleId = "roleid";
  static inline const std::string serverId = "serverid";
  static inline const std::string serverName = "servername";
  static inline const std::string serverIndex = "serverindex";
};
