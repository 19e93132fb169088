// The battle spawner's formation seats: a side's living heroes sorted by
// combat role, a formation queue around the leader of the kind the number of
// close-combat heroes calls for, and a seat number for every other hero.
#include <algorithm>
#include <array>

#include "ai/Queue.h"
#include "ai/QueueManager.h"
#include "battle/BattleManager.h"
#include "battle/FirstSpawnType.h"
#include "battle/GameSpawner.h"
#include "battle/MapManager.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/log/ClientLogger.h"
#include "core/settings/GlobalSettings.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"
#include "units/UnitTypes.h"

namespace OmbrelClient::Battle {

using Character::HeroCombatType;
using Character::TargetTag;

namespace {

BattleInfo& Info() { return *BattleManager::Instance()->battleInfo; }

// Seats in a formation with close-combat heroes: every kind holds four
// numbered follower seats (0 to 3) and a fifth (4).
constexpr int32_t kSeats = 4;
constexpr int32_t kExtraSeat = 4;

struct CloseSeats {
  std::vector<int32_t> melee, strong;
};

// The close-combat seats by (melee count, strong count), m + s <= 4.
CloseSeats CloseSeatsOf(int32_t m, int32_t s) {
  switch (m) {
    case 0: {
      CloseSeats c;
      for (int32_t i = 0; i < s; ++i) c.strong.push_back(i);
      return c;
    }
    case 1: {
      CloseSeats c{{s}, {}};
      for (int32_t i = 0; i < s; ++i) c.strong.push_back(i);
      return c;
    }
    case 2:
      if (s == 0) return {{0, 1}, {}};
      if (s == 1) return {{0, 2}, {1}};
      return {{0, 3}, {1, 2}};
    case 3:
      if (s == 0) return {{0, 1, 2}, {}};
      return {{0, 2, 3}, {1}};
    default:
      return {{0, 1, 2, 3}, {}};
  }
}

// The FS seats by (close count, FS count), c + f <= 4.
std::vector<int32_t> FsSeatsOf(int32_t c, int32_t f) {
  static constexpr std::array<std::array<std::array<int32_t, 4>, 4>, 4> kTable{{
      {{{1, -1, -1, -1}, {1, 2, -1, -1}, {0, 1, 2, -1}, {0, 1, 2, 3}}},
      {{{2, -1, -1, -1}, {1, 2, -1, -1}, {1, 2, 3, -1}, {-1, -1, -1, -1}}},
      {{{2, -1, -1, -1}, {2, 3, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}},
      {{{3, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}},
  }};
  std::vector<int32_t> seats;
  if (f <= 0 || c < 0 || c > 3 || f > 4) return seats;
  for (int32_t seat : kTable[c][f - 1])
    if (seat >= 0) seats.push_back(seat);
  return seats;
}

}  // namespace

void GameSpawner::ResetSeat(const Character::EntityListRef& heros) {
  if (!heros) return;
  // The seat offsets come from the battle settings; without them the seats
  // keep the offsets they have, and the seat numbers are given all the same.
  if (Framework::GlobalSettings::Instance()) {
    AI::QueueManager::BuildSeats();
  } else {
    ClientLogger::Warn("ResetSeat: no battle settings; the formation seats keep their offsets");
  }
  Units melees, strongs, fs, fz;
  Unit leader;
  for (const Unit& hero : *heros) {
    if (!hero || !hero->isLive()) continue;
    switch (hero->combat_positioning) {
      case HeroCombatType::Combat_Melee: melees.push_back(hero); break;
      case HeroCombatType::Combat_Strong: strongs.push_back(hero); break;
      case HeroCombatType::Combat_LongDistanceFS: fs.push_back(hero); break;
      case HeroCombatType::Combat_LongDistanceFZ: fz.push_back(hero); break;
      case HeroCombatType::Center: leader = hero; break;
      default: break;
    }
  }
  AssignSeat(leader, melees, strongs, fs, fz);
}

void GameSpawner::AssignSeat(const Unit& player, const Units& melees, const Units& strongs,
                             const Units& longDistancesFS, const Units& longDistancesFZ) {
  if (!player) return;
  if (const auto& held = player->Queue()) AI::QueueManager::RemoveQueue(held->QueueId());
  auto lm = MapManager::Instance()->GetMapEntity(TeamType::LM, TargetTag::Hero, false);
  const int32_t n = lm ? static_cast<int32_t>(lm->size()) : 0;

  // Four numbered seats: with more than four followers the tables are
  // applied to the first four (close-combat heroes first, then FS, then FZ)
  // and the others share the fifth seat.
  const int32_t m = std::min<int32_t>(static_cast<int32_t>(melees.size()), kSeats);
  const int32_t s = std::min<int32_t>(static_cast<int32_t>(strongs.size()), kSeats - m);
  const int32_t c = m + s;
  const int32_t f = std::min<int32_t>(static_cast<int32_t>(longDistancesFS.size()), kSeats - c);
  const int32_t z = std::min<int32_t>(static_cast<int32_t>(longDistancesFZ.size()), kSeats - c - f);

  static constexpr AI::QueueType kKinds[] = {AI::QueueType::NoClose, AI::QueueType::OneClose,
                                             AI::QueueType::TwoClose, AI::QueueType::ThreeClose,
                                             AI::QueueType::FourClose};
  player->set_Queue(AI::QueueManager::CreateQueue(player->mTransform(), kKinds[c], std::max(n - 1, 0)));

  const CloseSeats close = CloseSeatsOf(m, s);
  const std::vector<int32_t> fsSeats = FsSeatsOf(c, f);
  std::array<bool, kSeats> held{};
  auto seat = [&](const Units& list, int32_t count, const std::vector<int32_t>& seats) {
    for (int32_t i = 0; i < static_cast<int32_t>(list.size()); ++i) {
      if (!list[i]) continue;
      if (i < count) {
        list[i]->QueueIndex = seats[i];
        held[seats[i]] = true;
      } else {
        list[i]->QueueIndex = kExtraSeat;
      }
    }
  };
  seat(melees, m, close.melee);
  seat(strongs, s, close.strong);
  seat(longDistancesFS, f, fsSeats);
  std::vector<int32_t> free;
  for (int32_t i = c; i < kSeats; ++i)
    if (!held[i]) free.push_back(i);
  seat(longDistancesFZ, z, free);
}

void GameSpawner::ResetSeatWrapper(HeroCombatType hero1Type, HeroCombatType hero2Type, HeroCombatType hero3Type,
                                   HeroCombatType hero4Type) {
  auto heroes = MapManager::Instance()->GetMapEntity(TeamType::LM, TargetTag::Hero, false);
  const size_t count = heroes ? heroes->size() : 0;
  // The roles are given for the units at positions 1 to 4: a side with fewer
  // than five heroes has nobody to take them, and its formation stays.
  if (count < 5) {
    ClientLogger::Error("ResetSeatWrapper: the LM hero list holds " + std::to_string(count) +
                        " units, five are needed; the formation is kept");
    return;
  }
  const HeroCombatType roles[] = {hero1Type, hero2Type, hero3Type, hero4Type};
  for (size_t i = 0; i < 4; ++i)
    if (const Unit& u = (*heroes)[i + 1]) u->combat_positioning = roles[i];
  ResetSeat(heroes);
}

void GameSpawner::OnGetMsg_Entity_Host_Changed(const Msg& msg) {
  if (!msg) return;
  ResetSeat(MapManager::Instance()->GetMapEntity(TeamType::LM, TargetTag::Hero, false));
}

void GameSpawner::OnGetMsg_Battle_Spawn_Players_Finished(const Msg& msg) {
  if (!msg) return;
  auto heroes = MapManager::Instance()->GetMapEntity(TeamType::LM, TargetTag::Hero, false);
  if (!heroes) return;
  ResetSeat(heroes);
  const Units list = *heroes;
  for (size_t i = 0; i < list.size(); ++i) {
    const Unit& hero = list[i];
    if (!hero) continue;
    if (i > 0)
      if (auto point = hero->GetHosterQueuePoint(list[0])) hero->transform()->set_position(*point);
    Message::EntityMessageManager::SendMsg(Message::EntityMessageType::Entity_AddStepBackCheck, hero->unique_id, {});
  }
  stopSpawnLMHeros();
  const BattleInfo& info = Info();
  if (info.firstSpawnType == static_cast<int32_t>(FirstSpawnType::COMMON) && info.heroIndex == 0) doSpawnEnemies(false);
}

}  // namespace OmbrelClient::Battle
