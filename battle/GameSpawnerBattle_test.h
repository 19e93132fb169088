#pragma once
// The battle spawner's tests' battle: the spawner tests' battle with a
// GameSpawner started as the game state machine starts it (its preload
// awaited, then StartSpawn), and a journal "extra" of the round, dialog,
// UI and entity messages the spawner sends, as "Name(param)@frame".
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/GameSpawner.h"
#include "battle/SpawnerBattle_test.h"
#include "core/bus/GameMessageManager.h"
#include "core/bus/GameMessageType.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"

namespace OmbrelClient::Battle::spawn_tests {

class GameSpawnerBattle : public SpawnerBattle {
 protected:
  void SetUp() override {
    SpawnerBattle::SetUp();
    using B = BattleMessageType;
    using E = EntityMessageType;
    const std::pair<int32_t, const char*> battle[] = {
        {B::Battle_Action_RoundStart, "RoundStart"}, {B::Battle_Action_RoundStartSpawn, "RoundStartSpawn"},
        {B::Battle_Control_GameRestart, "GameRestart"}, {B::Battle_Dialog_Wound, "Dialog_Wound"}};
    for (auto [code, name] : battle)
      BattleMessageManager::AddListener(code, Journaling(name));
    Message::UIMessageManager::AddListener(Message::UIMessageType::UI_Battle_Round, Journaling("UI_Battle_Round"));
    const std::pair<int32_t, const char*> entity[] = {{E::Entity_AddStepBackCheck, "AddStepBackCheck"},
                                                      {E::Entity_Skill_LockAll, "Skill_LockAll"},
                                                      {E::Entity_Control_Interrupt_Skill, "Interrupt_Skill"}};
    for (auto [code, name] : entity)
      EntityMessageManager::AddListener(code, Journaling(name));
  }
  void TearDown() override {
    GameManager::SetGameState(GameState::Game_None);
    SpawnerBattle::TearDown();
  }

  // The battle's start as the game state machine runs it.
  engine::Ref<GameSpawner> Start(const std::string& options = "") {
    Begin(options);
    auto spawner = AddSpawner<GameSpawner>();
    spawner->StartCoroutine(spawner->PreLoad_Coroutine());
    for (int f = 0; f < 300 && !Count(BattleMessageType::Battle_Preload_End); ++f) world.RunFrames(1);
    EXPECT_EQ(Count(BattleMessageType::Battle_Preload_End), 1u) << world.log().Dump();
    delivered.clear();
    extra.clear();
    spawner->StartSpawn();
    return spawner;
  }
  static void Play() { GameManager::SetGameState(GameState::Game_Playing); }

  // Runs frames until the predicate holds (at most `frames`); whether it did.
  template <class F>
  bool RunUntil(F done, int frames = 32 * 20) {
    for (int f = 0; f < frames && !done(); ++f) world.RunFrames(1);
    return done();
  }
  // The extra journal's entries of the message name.
  std::vector<std::string> Extra(const std::string& name, bool withFrames = true) const {
    std::vector<std::string> out;
    for (const auto& [e, frame] : extra)
      if (Of(e, name)) out.push_back(withFrames ? e + "@" + std::to_string(frame) : e);
    return out;
  }
  // The frame of the last entry of the name; -1 without one.
  int32_t FrameOf(const std::string& name) const {
    int32_t at = -1;
    for (const auto& [e, frame] : extra)
      if (Of(e, name)) at = frame;
    return at;
  }
  static bool Of(const std::string& entry, const std::string& name) {
    return entry.rfind(name, 0) == 0 && (entry.size() == name.size() || entry[name.size()] == '(' ||
                                         entry[name.size()] == ':');
  }

  std::vector<std::pair<std::string, int32_t>> extra;

 private:
  MobaMessageFunc Journaling(std::string name) {
    return MobaMessageFunc([this, name](const std::shared_ptr<MobaMessage>& m) {
      std::string e = name;
      const engine::Variant& p = m->Param();
      if (p.is<std::string>()) e += "(" + p.str() + ")";
      if (p.is<bool>()) e += p.as<bool>() ? "(true)" : "(false)";
      if (p.is<int32_t>()) e += "(" + std::to_string(p.as<int32_t>()) + ")";
      if (m->UnitID()) e += ":" + std::to_string(m->UnitID());
      extra.emplace_back(e, engine::Time::frameCount());
    });
  }
};

}  // namespace OmbrelClient::Battle::spawn_tests
