/*
 * Follows a run through the journal's state, the game state and the error log. Over flushes the
 * file, sets whether errors count and latches the end; failure and Verdict only read what was
 * gathered. The journal is made even without a file, since Over and PaceUntilStart ask it whether
 * the battle has started.
 */
#include "app/ombrel/BattleRun.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "app/ombrel/HostOptions.h"
#include "battle/BattleJournal.h"
#include "battle/GameManager.h"
#include "engine/base/Random.h"

namespace ombrel {

BattleRun::BattleRun(const HostOptions& o)
    : untilEnd_(o.untilBattleEnd), pace_(o.untilBattleEnd && o.simDt > 0), journalPath_(o.journal) {
  if (!journalPath_.empty()) {
    file_.open(journalPath_, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file_) throw std::runtime_error("cannot write the journal " + journalPath_ + ": " + std::strerror(errno));
  }
  OmbrelClient::Battle::BattleJournal::Sink sink;
  if (file_.is_open())
    sink = [this](const std::string& line) {
      file_ << line << '\n';
      if (!file_) writeFailed_ = true;
    };
  journal_ = std::make_unique<OmbrelClient::Battle::BattleJournal>(std::move(sink));
  if (o.seed) journal_->onStart = [seed = *o.seed] { engine::Random::InitState(seed); };
  if (untilEnd_) engine::Debug::AddSink(&errors_);
}

// The log must lose its pointer to errors_ before that member dies, and the journal goes while
// file_, which its sink writes to, still exists.
BattleRun::~BattleRun() {
  if (untilEnd_) engine::Debug::RemoveSink(&errors_);
  journal_.reset();
}

void BattleRun::ErrorWatch::Write(engine::LogType type, std::string_view message, const engine::Object*) {
  if (type != engine::LogType::Error) return;
  // A refused start table has to count even while unarmed, as no battle runs then.
  static constexpr std::string_view kRefused = "InitBattleInfo refused the start table: ";
  if (!armed && message.find(kRefused) == std::string_view::npos) return;
  std::lock_guard lock(mutex_);
  if (first_.empty()) first_ = std::string(message);
}

std::string BattleRun::ErrorWatch::first() const {
  std::lock_guard lock(mutex_);
  return first_;
}

std::string BattleRun::failure() const {
  if (writeFailed_) return "the journal " + journalPath_ + " could not be written";
  if (!untilEnd_) return "";
  const std::string error = errors_.first();
  return error.empty() ? "" : "the client logged an error: " + error;
}

bool BattleRun::Over() {
  if (file_.is_open()) file_.flush();
  using OmbrelClient::Battle::GameManager;
  using OmbrelClient::Battle::GameState;
  // Set after the frame, so an error is judged by the state that the frame before left behind.
  errors_.armed = journal_->started() && GameManager::GetGameState() != GameState::Game_None && !journal_->ended();
  if (!untilEnd_ || over_) return over_;
  // An ended journal is not enough: the client must also have left the battle.
  over_ = !failure().empty() || (journal_->ended() && GameManager::GetGameState() == GameState::Game_None);
  return over_;
}

void BattleRun::PaceUntilStart(double gameTime) {
  if (!pace_ || journal_->started()) return;
  // With gameTime 2.0 and 1.5 s gone since construction this sleeps about 0.5 s; a moment already
  // past returns at once.
  std::this_thread::sleep_until(begin_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(gameTime)));
}

std::string BattleRun::Verdict() const {
  const std::string f = failure();
  if (!f.empty()) return f;
  if (untilEnd_ && !(journal_->ended() && over_)) return "the battle did not end";
  return "";
}

}  // namespace ombrel
