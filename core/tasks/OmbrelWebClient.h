#pragma once
// The platform web client with one time-out for every request it makes:
// Timeout (milliseconds) serves as the request's time-out and as its
// read/write time-out.
#include <cstdint>
#include <string>

#include "engine/web/WebClient.h"

namespace OmbrelClient::Framework {

class OmbrelWebClient : public engine::WebClient {
 public:
  // timeout in seconds.
  explicit OmbrelWebClient(int32_t timeout);

  // Starts the download with Timeout as both time-outs, as Timeout reads now.
  void DownloadFileAsync(const std::string& address, const std::string& fileName);
};

}  // namespace OmbrelClient::Framework
