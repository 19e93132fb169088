/*
 * Passes log entries to the sinks registered with the current engine, and implements two sinks:
 * one prints to stderr, the other stores entries for later queries. The sink list is an engine
 * part guarded by its own mutex; writing and adding look it up through the current engine, while
 * removal tolerates its absence. A capture remembers the engine it joined so that its destructor
 * can leave that same one.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/EngineContext.h"

namespace engine {

namespace {
struct LogSinks : EngineContext::Part {
  std::mutex mutex;
  // Not owned: the list never deletes a sink.
  std::vector<LogSink*> sinks;
};
}  // namespace

void Debug::Log(std::string_view message, const Object* context) { Write(LogType::Log, message, context); }
void Debug::LogWarning(std::string_view message, const Object* context) {
  Write(LogType::Warning, message, context);
}
void Debug::LogError(std::string_view message, const Object* context) { Write(LogType::Error, message, context); }

void Debug::Write(LogType type, std::string_view message, const Object* context) {
  auto& part = EngineContext::Of<LogSinks>("Debug");
  std::vector<LogSink*> sinks;
  {
    // The list is copied under the lock and the sinks run after its release, so a sink's Write may
    // call AddSink or RemoveSink without locking this non-recursive mutex twice.
    std::lock_guard lock(part.mutex);
    sinks = part.sinks;
  }
  for (auto* s : sinks) s->Write(type, message, context);
}

void Debug::AddSink(LogSink* sink) {
  auto& part = EngineContext::Of<LogSinks>("Debug");
  std::lock_guard lock(part.mutex);
  part.sinks.push_back(sink);
}

void Debug::RemoveSink(LogSink* sink) {
  // Clean-up: without an engine (or sinks) there is nothing to remove.
  EngineContext* context = EngineContext::Current();
  LogSinks* part = context ? context->Find<LogSinks>() : nullptr;
  if (!part) return;
  std::lock_guard lock(part->mutex);
  // Drops each occurrence, so a sink added twice is gone after one call.
  part->sinks.erase(std::remove(part->sinks.begin(), part->sinks.end(), sink), part->sinks.end());
}

void StderrLogSink::Write(LogType type, std::string_view message, const Object*) {
  // Relies on the enumerators rising in severity: with minimum Warning (1), Log (0) is dropped and
  // Error (2) passes.
  if (static_cast<int>(type) < static_cast<int>(minimum_)) return;
  const char* prefix = type == LogType::Error ? "Error: " : type == LogType::Warning ? "Warning: " : "";
  // The line is built whole so that it goes out in one fwrite. The 10 extra bytes hold the longest
  // prefix, "Warning: " (9), and the line feed.
  std::string line;
  line.reserve(message.size() + 10);
  line += prefix;
  line += message;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

LogCapture::LogCapture() : engine_(&EngineContext::Require("Debug")) { Debug::AddSink(this); }

LogCapture::~LogCapture() {
  // An engine that went first took its sinks with it.
  if (!EngineContext::IsAlive(engine_)) return;
  // RemoveSink works on the current engine, which may be a different one by now.
  EngineContext::Scope installedIn(engine_);
  Debug::RemoveSink(this);
}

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

// A negative type matches any entry, otherwise it is a LogType value: 1 counts warnings. An empty
// text is found in every message.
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
