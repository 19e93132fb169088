#pragma once
// The engine log: normal, warning and error entries, optionally with a context
// object. Entries go to every sink installed in the current engine; the host
// installs one that writes to stderr, tests install a capture that they read.
// Without an engine, Debug throws NoEngineException (RemoveSink does nothing).
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EngineContext;

class Object;

enum class LogType { Log, Warning, Error };

struct LogEntry {
  LogType type;
  std::string message;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogType type, std::string_view message, const Object* context) = 0;
};

class Debug {
 public:
  static void Log(std::string_view message, const Object* context = nullptr);
  static void LogWarning(std::string_view message, const Object* context = nullptr);
  static void LogError(std::string_view message, const Object* context = nullptr);
  static void Write(LogType type, std::string_view message, const Object* context = nullptr);

  // Sinks may be added and removed from any thread. They belong to the current
  // engine and go with it; a sink must outlive its use there.
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
};

// Writes entries to stderr: "Log: ...", "Warning: ...", "Error: ...", with a
// minimum level below which entries are dropped.
class StderrLogSink : public LogSink {
 public:
  explicit StderrLogSink(LogType minimum = LogType::Log) : minimum_(minimum) {}
  void Write(LogType type, std::string_view message, const Object* context) override;

 private:
  LogType minimum_;
};

// Records entries for tests; installs itself in the current engine for its
// lifetime and leaves that engine again when it goes, whichever is current then.
class LogCapture : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  void Write(LogType type, std::string_view message, const Object* context) override;

  std::vector<LogEntry> entries() const;
  void Clear();
  // Entries whose message contains the text.
  size_t Count(std::string_view contains, int type = -1) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  size_t ErrorCount() const;
  // All messages, one per line, for failure output.
  std::string Dump() const;

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  EngineContext* engine_;  // the engine it is installed in
};

}  // namespace engine
