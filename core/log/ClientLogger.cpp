#include "core/log/ClientLogger.h"

#include <algorithm>
#include <utility>

#include "core/context/ClientContext.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/runtime/Time.h"

namespace {

// Insertion-ordered, as the tag list of a template is applied and read back in order.
// The logger's state, one per client.
struct LoggerState : OmbrelClient::ClientContext::Part {
  std::atomic<ClientLogger::LogLevel> level{ClientLogger::LogLevel::Debug};
  std::atomic<bool> frameCountShown{false};
  std::vector<std::pair<std::string, std::shared_ptr<ClientLogger::TagInfo>>> tags;
};
LoggerState& State() { return OmbrelClient::ClientContext::Of<LoggerState>(); }

std::vector<std::pair<std::string, std::shared_ptr<ClientLogger::TagInfo>>>& TagTable() { return State().tags; }

}  // namespace

std::atomic<ClientLogger::LogLevel>& ClientLogger::Level() { return State().level; }
std::atomic<bool>& ClientLogger::IsFrameCountShown() { return State().frameCountShown; }

std::string ClientLogger::MessageWithFrameCount(std::string_view msg) {
  if (!IsFrameCountShown().load(std::memory_order_relaxed)) return std::string(msg);
  std::string line = "#";
  line += engine::ToString(engine::Time::frameCount());
  line += ' ';
  line += msg;
  return line;
}

std::string ClientLogger::MessageWithFrameCount(const engine::Variant& msg) {
  return MessageWithFrameCount(std::string_view(msg.ToString()));
}

void ClientLogger::Info(std::string_view message) {
  if (Allows(LogLevel::Info)) engine::Debug::Log(MessageWithFrameCount(message));
}
void ClientLogger::Info(const engine::Variant& message) {
  if (Allows(LogLevel::Info)) engine::Debug::Log(MessageWithFrameCount(message));
}
void ClientLogger::Warn(std::string_view message) {
  if (Allows(LogLevel::Warn)) engine::Debug::LogWarning(MessageWithFrameCount(message));
}
void ClientLogger::Warn(const engine::Variant& message) {
  if (Allows(LogLevel::Warn)) engine::Debug::LogWarning(MessageWithFrameCount(message));
}
void ClientLogger::Error(std::string_view message) {
  if (Allows(LogLevel::Error)) engine::Debug::LogError(MessageWithFrameCount(message));
}
void ClientLogger::Error(const engine::Variant& message) {
  if (Allows(LogLevel::Error)) engine::Debug::LogError(MessageWithFrameCount(message));
}

void ClientLogger::SetTagInfo(const std::string& tag, const std::string& color, bool enabled) {
  auto info = std::make_shared<TagInfo>();
  info->Color = color;
  info->Enable = enabled;
  auto& table = TagTable();
  auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == tag; });
  if (it != table.end()) it->second = std::move(info);
  else table.emplace_back(tag, std::move(info));
}

std::shared_ptr<ClientLogger::TagInfo> ClientLogger::GetTagInfo(std::string_view tag) {
  for (auto& [name, info] : TagTable())
    if (name == tag) return info;
  return nullptr;
}

std::vector<std::string> ClientLogger::Tags() {
  std::vector<std::string> tags;
  tags.reserve(TagTable().size());
  for (auto& e : TagTable()) tags.push_back(e.first);
  return tags;
}

void ClientLogger::Clear() { TagTable().clear(); }
