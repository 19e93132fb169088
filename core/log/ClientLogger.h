#pragma once
// The client's static logger: writes diagnostic lines to the engine log as
// normal, warning or error entries, filtered by one level per client, and
// keeps a table of named tags (colour and on/off switch) that the writes do
// not consult. Level and switch are atomics so that transfer threads may write.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Variant.h"

class ClientLogger {
 public:
  enum class LogLevel : int32_t { Debug = 0, Info = 1, Warn = 2, Error = 3 };

  class TagInfo {
   public:
    std::string Color;
    bool Enable = false;
  };

  // The current level; Debug until someone sets it (Main sets Error).
  static std::atomic<LogLevel>& Level();
  // When true every line starts with "#", the frame number and a blank.
  static std::atomic<bool>& IsFrameCountShown();

  // Written when Level <= Info, Warn, Error respectively. The argument's text
  // form is written; a null argument writes an empty line.
  static void Info(std::string_view message);
  static void Info(const char* message) { Info(Text(message)); }
  static void Info(const std::string& message) { Info(std::string_view(message)); }
  static void Info(const engine::Variant& message);
  static void Warn(std::string_view message);
  static void Warn(const char* message) { Warn(Text(message)); }
  static void Warn(const std::string& message) { Warn(std::string_view(message)); }
  static void Warn(const engine::Variant& message);
  static void Error(std::string_view message);
  static void Error(const char* message) { Error(Text(message)); }
  static void Error(const std::string& message) { Error(std::string_view(message)); }
  static void Error(const engine::Variant& message);

  // The line written for msg.
  static std::string MessageWithFrameCount(std::string_view msg);
  static std::string MessageWithFrameCount(const char* msg) { return MessageWithFrameCount(Text(msg)); }
  static std::string MessageWithFrameCount(const std::string& msg) { return MessageWithFrameCount(std::string_view(msg)); }
  static std::string MessageWithFrameCount(const engine::Variant& msg);

  // The tag table (main thread only). SetTagInfo replaces an earlier entry and
  // keeps the tag's place; Tags lists the tags in insertion order.
  static void SetTagInfo(const std::string& tag, const std::string& color, bool enabled);
  static std::shared_ptr<TagInfo> GetTagInfo(std::string_view tag);
  static std::vector<std::string> Tags();
  static void Clear();

 private:
  static std::string_view Text(const char* s) { return s ? std::string_view(s) : std::string_view(); }
  static bool Allows(LogLevel level) {
    return static_cast<int32_t>(Level().load(std::memory_order_relaxed)) <= static_cast<int32_t>(level);
  }
};
