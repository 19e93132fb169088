#pragma once
// The build's own configuration as read from "game_config.json". The defaults
// hold only for a record that was not read from a file: reading sets every
// field, and a member the file lacks leaves its field empty.
#include <string>

namespace OmbrelClient::Framework {

class GameInfo {
 public:
  std::string bundleID;               // "id"
  std::string groupBase;              // "groupbase": server group, sent with the server request
  std::string bundleName;             // "gn": sent with the server request
  std::string rootUrl;                // "host": web-server root of the server request
  std::string diffText;               // "diff": variant name, empty for the plain build
  std::string clientVersion = "1.0.0";  // "client_version": logged only
  std::string dataVersion = "1.0.0";    // "data_version": logged only
  std::string isdebug = "0";            // "isdebug": logged only
  std::string issdk = "1";              // "issdk": logged only
};

}  // namespace OmbrelClient::Framework
