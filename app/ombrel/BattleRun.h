#pragma once
// The host's watch over the battles of a run: the journal of each battle
// (written to a file when asked), the seed given to the engine's generator at
// each battle's start, and, for a run that ends with its battle, whether the
// run is over and how it went. Made after the engine (inside its client),
// destroyed before the engine shuts down; main thread, between frames (the
// error watch also takes log entries of other threads).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/Log.h"

namespace OmbrelClient::Battle {
class BattleJournal;
}

namespace ombrel {

struct HostOptions;

class BattleRun {
 public:
  // Throws std::runtime_error with a one-line text when the journal file
  // cannot be opened for writing.
  explicit BattleRun(const HostOptions& options);
  ~BattleRun();
  BattleRun(const BattleRun&) = delete;
  BattleRun& operator=(const BattleRun&) = delete;

  // After each frame: true when a run that ends with its battle is over,
  // either way (failure() tells).
  bool Over();
  // After each frame of a run that ends with its battle on the simulated
  // clock: until the battle starts, waits until as much real time as game
  // time has passed (gameTime since the first frame), so that the login's
  // network round trips take as few frames in every run and the battle
  // starts at the same game time.
  void PaceUntilStart(double gameTime);
  // Why the battle run failed ("" while it has not): the battle refused its
  // start table, an error was logged while a battle ran, or the journal could
  // not be written. (Errors of the client before the battle, such as its
  // network checks, are the client's own and leave the run alone.)
  std::string failure() const;
  // For the end of the run: the failure, or "the battle did not end" when the
  // run ends with its battle and it did not end.
  std::string Verdict() const;

 private:
  class ErrorWatch : public engine::LogSink {
   public:
    void Write(engine::LogType type, std::string_view message, const engine::Object* context) override;
    std::string first() const;
    // Whether every error counts (a battle runs), or only a refused start table.
    std::atomic<bool> armed{false};

   private:
    mutable std::mutex mutex_;
    std::string first_;
  };

  bool untilEnd_;
  bool pace_;
  std::chrono::steady_clock::time_point begin_ = std::chrono::steady_clock::now();
  std::string journalPath_;
  std::ofstream file_;
  bool writeFailed_ = false;
  std::unique_ptr<OmbrelClient::Battle::BattleJournal> journal_;
  ErrorWatch errors_;
  bool over_ = false;
};

}  // namespace ombrel
