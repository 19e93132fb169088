#include "core/tasks/OmbrelWebClient.h"

namespace OmbrelClient::Framework {

OmbrelWebClient::OmbrelWebClient(int32_t timeout) {
  // Computed in 64 bits and narrowed with wrap-around, as the runtime's
  // unchecked arithmetic does for absurd values.
  Timeout = static_cast<int32_t>(static_cast<int64_t>(timeout) * 1000);
  ReadWriteTimeout = Timeout;
}

void OmbrelWebClient::DownloadFileAsync(const std::string& address, const std::string& fileName) {
  ReadWriteTimeout = Timeout;
  engine::WebClient::DownloadFileAsync(address, fileName);
}

}  // namespace OmbrelClient::Framework
