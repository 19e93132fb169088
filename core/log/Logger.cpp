#include "core/log/Logger.h"

#include "core/log/ClientLogger.h"

namespace OmbrelClient::Utils {

void Logger::Debug(const std::string&, const std::string&) {}
void Logger::Warn(const std::string& str) { ClientLogger::Warn(str); }
void Logger::Error(const std::string& str) { ClientLogger::Error(str); }

}  // namespace OmbrelClient::Utils
