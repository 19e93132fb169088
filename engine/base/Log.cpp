#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
std::vector<LogSink*>& Sinks() {
  static std::vector<LogSink*> s;
  return s;
}
}  // namespace

void Debug::Log(std::string_view message, const Object* context) { Write(LogType::Log, message, context); }
void Debug::LogWarning(std::string_view message, const Object* context) {
  Write(LogType::Warning, message, context);
}
void Debug::LogError(std::string_view message, const Object* context) { Write(LogType::Error, message, context); }

void Debug::Write(LogType type, std::string_view message, const Object* context) {
  std::vector<LogSink*> sinks;
  {
    std::lock_guard lock(SinkMutex());
    sinks = Sinks();
  }
  for (auto* s : sinks) s->Write(type, message, context);
}

void Debug::AddSink(LogSink* sink) {
  std::lock_guard lock(SinkMutex());
  Sinks().push_back(sink);
}

void Debug::RemoveSink(LogSink* sink) {
  std::lock_guard lock(SinkMutex());
  auto& s = Sinks();
  s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}

void StderrLogSink::Write(LogType type, std::string_view message, const Object*) {
  if (static_cast<int>(type) < static_cast<int>(minimum_)) return;
  const char* prefix = type == LogType::Error ? "Error: " : type == LogType::Warning ? "Warning: " : "";
  std::string line;
  line.reserve(message.size() + 10);
  line += prefix;
  line += message;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

LogCapture::LogCapture() { Debug::AddSink(this); }
LogCapture::~LogCapture() { Debug::RemoveSink(this); }

void LogCapture::Write(LogType type, std::string_view message, const Object*) {
  std::lock_guard lock(mutex_);
  entries_.push_back({type, std::string(message)});
}

std::vector<LogEntry> LogCapture::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

size_t LogCapture::Count(std::string_view contains, int type) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (auto& e : entries_)
    if ((type < 0 || static_cast<int>(e.type) == type) && e.message.find(contains) != std::string::npos) ++n;
  return n;
}

size_t LogCapture::ErrorCount() const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (auto& e : entries_)
    if (e.type == LogType::Error) ++n;
  return n;
}

std::string LogCapture::Dump() const {
  std::lock_guard lock(mutex_);
  std::string out;
  for (auto& e : entries_) {
    out += e.type == LogType::Error ? "[E] " : e.type == LogType::Warning ? "[W] " : "[L] ";
    out += e.message;
    out += '\n';
  }
  return out;
}

}  // namespace engine
