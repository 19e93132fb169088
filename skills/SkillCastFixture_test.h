#pragma once
// Test fixture of casts: the skill fixture with the team table, a second
// (enemy) sample hero to aim at, the cast messages of the unit bus as a log,
// and a frame-by-frame run of a cast that notes each phase with the unit's
// timers right after the step that entered it.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "engine/scene/Transform.h"
#include "skills/Skill.h"
#include "skills/SkillsFixture_test.h"
#include "units/CrickTime.h"
#include "units/DataManager.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Skills::test {

// The cast messages of the unit bus, as "name:param" in order.
struct CastMessages {
  struct Code {
    int32_t code;
    const char* name;
  };
  static constexpr Code kCodes[] = {
      {Message::EntityMessageType::Entity_Skill_PreStart, "prestart"},
      {Message::EntityMessageType::Entity_Skill_Start, "start"},
      {Message::EntityMessageType::Entity_Skill_End, "end"},
      {Message::EntityMessageType::Entity_Skill_Interrupted, "interrupted"},
      {Message::EntityMessageType::Entity_Skill_Costed, "costed"},
      {Message::EntityMessageType::Entity_Skill_Failed, "failed"},
      {Message::EntityMessageType::Entity_Skill_NoTarget, "notarget"},
      {Message::EntityMessageType::Entity_Attack_PreStart, "aprestart"},
      {Message::EntityMessageType::Entity_Attack_Start, "astart"},
      {Message::EntityMessageType::Entity_Attack_End, "aend"},
      {Message::EntityMessageType::Entity_Attack_Failed, "afailed"},
      {Message::EntityMessageType::Entity_PreHitTarget, "prehit"},
      {Message::EntityMessageType::Entity_PreWound, "prewound"},
      {Message::EntityMessageType::Entity_HitTarget, "hit"},
  };
  std::vector<std::string> seen;
  Message::MobaMessageFunc func{[this](const std::shared_ptr<Message::MobaMessage>& m) {
    for (const auto& c : kCodes)
      if (c.code == m->ID()) seen.push_back(std::string(c.name) + ":" + m->Param().ToString());
  }};
  CastMessages() {
    for (const auto& c : kCodes) Message::EntityMessageManager::AddListener(c.code, func);
  }
  ~CastMessages() {
    for (const auto& c : kCodes) Message::EntityMessageManager::RemoveListener(c.code, func);
  }
  size_t Count(const std::string& entry) const {
    return static_cast<size_t>(std::count(seen.begin(), seen.end(), entry));
  }
};

class SkillCastFixture : public SkillsTest {
 protected:
  using Hero = engine::Ref<Character::Hero>;

  void SetUp() override {
    SkillsTest::SetUp();
    Character::TeamManager::Instance()->SingletonCreate();
  }
  void TearDown() override {
    Character::TeamManager::Instance()->SingletonDestroy();
    SkillsTest::TearDown();
  }

  // A sample hero with 1000 of 1000 hit points that always hits.
  Hero U(Ids attacks, Ids skills) {
    auto u = Unit(std::move(attacks), std::move(skills));
    Set(u, Character::AttrType::HpMax, 1000);
    Set(u, Character::AttrType::Hp, 1000);
    Set(u, Character::AttrType::HitProp, 1);
    return u;
  }
  // The same, of the team ("LM_TEAM" or "BL_TEAM"), at the point.
  Hero TeamUnit(const std::string& team, engine::Vector3 at, Ids attacks, Ids skills) {
    auto u = U(std::move(attacks), std::move(skills));
    u->gameObject()->set_name(team + "_" + std::to_string(u->unique_id));
    u->transform()->set_position(at);
    return u;
  }
  void Set(const Hero& u, Character::AttrType a, float v) {
    u->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(a), v);
  }

  // One phase of a cast as the frame after its step shows it.
  struct Phase {
    SkillCastPhase phase;
    int frame;  // frames since StartAction
    float skill, attack, ai, wait;
  };
  // Runs frames until the cast is over (or the limit), noting each phase
  // change; the end is noted as Cast_None. The game is paused meanwhile, so
  // the unit's timers keep what the phases set (the routines run on).
  std::vector<Phase> RunCast(const std::shared_ptr<Skill>& s, const Hero& u, int limit = 300) {
    std::vector<Phase> out;
    SkillCastPhase last = s->skillCastPhase;
    auto* t = u->crickTime.get();
    Battle::GameManager::SetGameState(Battle::GameState::Game_Pausing);
    struct Resume {
      ~Resume() { Battle::GameManager::SetGameState(Battle::GameState::Game_None); }
    } resume;
    for (int f = 1; f <= limit; ++f) {
      world.RunFrames(1);
      if (s->skillCastPhase != last || (!s->IsCastting() && last != SkillCastPhase::Cast_None)) {
        last = s->skillCastPhase;
        out.push_back({last, f, t->skillCool, t->attackCool, t->aiCool, t->waitCool});
      }
      if (!s->IsCastting()) break;
    }
    return out;
  }
};

}  // namespace OmbrelClient::Skills::test
