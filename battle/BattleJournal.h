#pragma once
// BattleJournal: what a battle did, one line per event, read from the bus so
// that two runs of a battle can be compared line by line (diff). It listens
// while it lives and writes nothing of its own into the battle.
//
// Lines, each opening with the frame counted from the battle's start (frame
// 0: the bus pass that first reports a game state other than Game_None):
//   "<f> start scene=<sceneId>"
//   "<f> wave index=<i> count=<n>"                a wave spawned
//   "<f> cast <unit> skill=<id>"                  a skill's cast began
//   "<f> hit <unit> by=<unit> damage=<d>"         a wound (negative damage heals)
//   "<f> death <unit> by=<unit>"
//   "<f> end pass=<true|false>"                   the level is over
// A unit reads "<id>:<side>:<npc id>" ("0" for none, "<id>" for an id the
// battle's registry does not know). Events before the first start are not
// journalled; a later start (a battle started again) restarts the frames.
//
// Made and destroyed on the main thread, inside a client (its bus is the
// client's); the bus must outlive it or be cleared before it (the bus's
// destruction drops the journal's handlers with the rest). Each line goes to
// the sink given (if any) as it happens and is kept in text().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/MobaMessage.h"

namespace OmbrelClient::Battle {

class BattleJournal {
 public:
  using Sink = std::function<void(const std::string& line)>;  // the line without its line end

  explicit BattleJournal(Sink sink = {});
  ~BattleJournal();
  BattleJournal(const BattleJournal&) = delete;
  BattleJournal& operator=(const BattleJournal&) = delete;

  // Every line so far, each ended by "\n".
  const std::string& text() const { return text_; }
  // Whether a battle started, and whether (and how) the last one ended.
  bool started() const { return started_; }
  bool ended() const { return ended_; }
  bool passed() const { return passed_; }
  // Lines of the given kind ("cast", "hit", ...) since the last start.
  int32_t Count(const std::string& kind) const;
  // Called at the start, before the frame's first line (e.g. to seed the
  // engine's generator for a battle that repeats).
  std::function<void()> onStart;

 private:
  using Msg = std::shared_ptr<Message::MobaMessage>;
  void OnState(const Msg& msg);
  void OnWave(const Msg& msg);
  void OnCast(const Msg& msg);
  void OnWound(const Msg& msg);
  void OnDeath(const Msg& msg);
  void OnEnd(const Msg& msg);
  void Write(const std::string& kind, const std::string& rest);
  static std::string UnitText(int32_t id);

  struct Listener {
    int32_t code;
    bool entity;  // the unit bus, else the battle bus
    Message::MobaMessageFunc func;
  };
  Sink sink_;
  std::vector<Listener> listeners_;
  std::string text_;
  std::vector<std::pair<std::string, int32_t>> counts_;
  int32_t origin_ = 0;
  bool running_ = false;  // a battle is under way (its state is not Game_None)
  bool started_ = false;
  bool ended_ = false;
  bool passed_ = false;
};

}  // namespace OmbrelClient::Battle
