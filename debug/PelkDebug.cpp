/*
 * Marks a message with a fixed prefix and hands it to the client logger.
 */
#include "debug/PelkDebug.h"

#include "core/log/ClientLogger.h"

void PelkDebug::error(const std::string& str) {
  ClientLogger::Error("pelk:" + std::string(65, '-') + "> " + str);
}

void PelkDebug::log(const std::string& str) { ClientLogger::Info("pelk:" + std::string(65, '-') + "> " + str); }
