/*
 * Keeps a health bar in step with one unit. Wound and rebirth callbacks and a timed poll in
 * LateUpdate both refresh mcurHP and mmaxHP; UpdateFrontBloodBar turns these into the front width,
 * and the UpdateSlideHealthBar coroutine walks the trailing sprite down to it. All widths scale
 * from moriginWidth, which Awake measures, so the bar has to wake before it is bound to a unit.
 * Bus messages switch the unit callbacks on and off with the game, with mbIsRegister keeping them
 * from being added twice.
 */
#include "ui/UIBloodBar.h"

#include <algorithm>
#include <cmath>

#include "battle/GameManager.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/MobaMessage.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "core/settings/PrefsSettings.h"
#include "core/tasks/CoroutineManager.h"
#include "core/tasks/Task.h"
#include "engine/base/Convert.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/lua/LuaTable.h"
#include "lua_host/LuaModelTools.h"
#include "lua_host/Util.h"
#include "scene_control/BattleCameraMgr.h"
#include "scene_control/CameraRoot.h"
#include "scene_control/CameraType.h"
#include "ui/Gray.h"
#include "units/Entity.h"

namespace OmbrelClient::Framework {

namespace {

using Message::MobaMessage;
using Message::MobaMessageFunc;
using UnitHandler = engine::Delegate<void(const engine::Ref<Character::Entity>&)>;

// The current role's "id"; 0 without role data or without the member.
int32_t RoleId() {
  auto role = LuaModelTools::Get_roleData_X();
  if (!role) return 0;
  return OmbrelScript::Util::LuaInt(role->Get("id"));
}

}  // namespace

// Each bar makes its own manager, so StopAllCoroutine in OnDestroy ends this bar's slides and no
// other's.
UIBloodBar::UIBloodBar() : mCoroutineManager(std::make_shared<Tasks::CoroutineManager>()) {}

UIBloodBar::~UIBloodBar() = default;

void UIBloodBar::Awake() {
  // Measured once, before any health is shown: later the sprite's width is a fraction and no
  // longer tells the full size.
  if (mfrontBloodSprite) moriginWidth = static_cast<float>(mfrontBloodSprite->width);
  mhealthBarTrans = engine::Ref<engine::Transform>(transform());
  SubscribeMessages(true);
}

void UIBloodBar::Start() {
  if (auto mgr = Battle::BattleCameraMgr::Instance()) mbattleCamera = mgr->BattleCamera();
  if (Battle::CameraRoot::Instance()) muiCamera = Battle::CameraRoot::GetCamera(Battle::CameraType::UI);
  CheckState();
}

// The handlers are built anew on each call. Removal finds the added ones because it binds the same
// methods to the same object, so both branches must list the same pairs.
void UIBloodBar::SubscribeMessages(bool add) {
  using Message::BattleMessageManager;
  using Message::BattleMessageType;
  using Message::UIMessageManager;
  using Message::UIMessageType;
  auto start = MobaMessageFunc::bind<&UIBloodBar::OnGameStart>(this);
  auto over = MobaMessageFunc::bind<&UIBloodBar::OnGameOver>(this);
  auto state = MobaMessageFunc::bind<&UIBloodBar::OnStateChange>(this);
  auto show = MobaMessageFunc::bind<&UIBloodBar::OnStopViewShowHP>(this);
  if (add) {
    BattleMessageManager::AddListener(BattleMessageType::Battle_GameStart, start);
    BattleMessageManager::AddListener(BattleMessageType::Battle_GameOver, over);
    BattleMessageManager::AddListener(BattleMessageType::BattleStateChange, state);
    UIMessageManager::AddListener(UIMessageType::UI_StopView_ShowHP, show);
  } else {
    BattleMessageManager::RemoveListener(BattleMessageType::Battle_GameStart, start);
    BattleMessageManager::RemoveListener(BattleMessageType::Battle_GameOver, over);
    BattleMessageManager::RemoveListener(BattleMessageType::BattleStateChange, state);
    UIMessageManager::RemoveListener(UIMessageType::UI_StopView_ShowHP, show);
  }
}

void UIBloodBar::CheckState() {
  if (node) node->SetActive(Battle::GameManager::isPlaying());
}

// Does nothing if SetTargetUnit has already registered; it matters after a game over, which took
// the callbacks off.
void UIBloodBar::OnGameStart(const std::shared_ptr<MobaMessage>&) { RegisterUnitEvent(); }
void UIBloodBar::OnGameOver(const std::shared_ptr<MobaMessage>&) { UnRegisterUnitEvent(); }
void UIBloodBar::OnStateChange(const std::shared_ptr<MobaMessage>&) { CheckState(); }

void UIBloodBar::OnStopViewShowHP(const std::shared_ptr<MobaMessage>& msg) {
  // The type is tested before the value is read. An empty, non-boolean or false parameter is
  // ignored, so this message can show a bar but not hide one.
  if (!msg || !msg->Param().is<bool>() || !msg->Param().as<bool>()) return;
  if (!inCombat || !mtargetUnit || !mtargetUnit->isHero()) return;
  ShowNodeWhenPreferred();
}

void UIBloodBar::ShowNodeWhenPreferred() {
  // The player's role and preference are asked of Lua only for a hidden node:
  // every wound of the unit comes here.
  if (!node || node->activeInHierarchy()) return;
  if (PrefsSettings::isShowBlood(RoleId())) node->SetActive(true);
}

void UIBloodBar::SetTargetUnit(const Unit& targetUnit) {
  mtargetUnit = targetUnit;
  mtargetUnitTrans = targetUnit ? engine::Ref<engine::Transform>(targetUnit->transform()) : engine::Ref<engine::Transform>();
  UpdateHudBarType(targetUnit);
  // The bar looks full until the first wound or poll reads the hit points, even for a unit bound
  // at 250 of 1000.
  if (mfrontBloodSprite) mfrontBloodSprite->width = engine::ToInt32(moriginWidth);
  RegisterUnitEvent();
}

void UIBloodBar::RegisterUnitEvent() {
  if (mbIsRegister || !mtargetUnit) return;
  auto injured = UnitHandler::bind<&UIBloodBar::CallWhenInjured>(this);
  mtargetUnit->OnWoundCallback.Add(injured);
  mtargetUnit->OnDeathCallback.Add(UnitHandler::bind<&UIBloodBar::CallWhenDeath>(this));
  // Rebirth shares the wound handler because both need the same re-read; with more hit points it
  // widens the bars instead.
  mtargetUnit->OnRebornCallback.Add(injured);
  mbIsRegister = true;
}

// The handlers are looked for on the current mtargetUnit, so this has to run while that is still
// the unit they were added to.
void UIBloodBar::UnRegisterUnitEvent() {
  if (!mbIsRegister) return;
  mbIsRegister = false;
  // The unit's memory outlives its destruction, so its lists can still be
  // emptied of this bar's handlers (which hold the bar).
  Character::Entity* unit = mtargetUnit.raw();
  if (!unit) return;
  auto injured = UnitHandler::bind<&UIBloodBar::CallWhenInjured>(this);
  unit->OnWoundCallback.Remove(injured);
  unit->OnDeathCallback.Remove(UnitHandler::bind<&UIBloodBar::CallWhenDeath>(this));
  unit->OnRebornCallback.Remove(injured);
}

void UIBloodBar::UpdateView() {
  if (mtargetUnit && mtargetUnit->isLive()) {
    UpdateHudBarType(mtargetUnit);
  } else if (auto* go = gameObject()) {
    go->SetActive(false);
  }
}

void UIBloodBar::SetBarAlpha(float alpha) {
  if (mfrontBloodSprite) mfrontBloodSprite->set_alpha(alpha);
}

int32_t UIBloodBar::WidthOf(double hp) const {
  // Written as a negated comparison so that a maximum that is not a number also ends here; `mmaxHP
  // <= 0` would let it through.
  if (!(mmaxHP > 0)) return 0;
  // For example, 128 x 400 / 1000 = 51.2 gives 51.
  return engine::ToInt32(static_cast<double>(moriginWidth) * hp / static_cast<double>(mmaxHP));
}

void UIBloodBar::UpdateFrontBloodBar() {
  // Keeps the front width within moriginWidth. With a maximum of 0 it also brings the current
  // value to 0, which lets the slide end.
  if (mcurHP > mmaxHP) mcurHP = mmaxHP;
  if (mfrontBloodSprite) mfrontBloodSprite->width = WidthOf(mcurHP);
}

void UIBloodBar::UpdateFrontMagicBar() {
  if (mcurMagic > mmaxMagic) mcurMagic = mmaxMagic;
}

// The front bar is set before the slide restarts, as the slide uses its width as a lower limit.
// Stopping the old task first keeps two tracked slides from lowering the sprite together.
// mbIsSlidingHealthBar is left as it is: a slide cut off while falling goes on without a wait, and
// one cut off while waiting waits again.
void UIBloodBar::CallWhenInjured(const Unit& owner) {
  if (!owner) return;
  mcurHP = owner->hp();
  mmaxHP = owner->hp_max();
  if (mtargetUnit && (mtargetUnit->isMonster() || mtargetUnit->isBoss())) ShowNodeWhenPreferred();
  UpdateFrontBloodBar();
  mCoroutineManager->StopCoroutine(UpdateSlideHealthBarTask);
  UpdateSlideHealthBarTask = mCoroutineManager->StartCoroutine(UpdateSlideHealthBar(), true);
}

void UIBloodBar::CallWhenDeath(const Unit&) {
  auto* go = gameObject();
  if (go && go->activeSelf()) go->SetActive(false);
}

// Both sprites return to full width here, so the health fraction is shown again only after the
// next wound or poll. Other kinds of unit keep their present size.
void UIBloodBar::SetDimensionsType(const Unit& unit) {
  if (!unit) return;
  int32_t h = 0;
  if (unit->isMonster()) {
    h = 6;
  } else if (unit->isHero() || unit->isTower() || unit->isCreep()) {
    h = 16;
  } else {
    return;
  }
  const int32_t w = engine::ToInt32(moriginWidth);
  if (mfrontBloodSprite) mfrontBloodSprite->SetDimensions(w, h);
  if (mslideBloodSprite) mslideBloodSprite->SetDimensions(w, h);
}

void UIBloodBar::SetHealthBarColor(engine::Color front, engine::Color slide) {
  if (mfrontBloodSprite) mfrontBloodSprite->color = front;
  if (mslideBloodSprite) mslideBloodSprite->color = slide;
}

void UIBloodBar::SetSlideBarColor(engine::Color c) {
  if (!mslideBloodSprite) return;
  // Keeps the sprite's own alpha and changes only the colour, unlike SetHealthBarColor, which
  // writes the alpha too.
  c.a = mslideBloodSprite->color.a;
  mslideBloodSprite->color = c;
}

void UIBloodBar::LateUpdate() {
  // Without a battle camera the poll below is skipped as well; a missing UI camera skips only the
  // placement.
  if (!mtargetUnitTrans || !mbattleCamera) return;
  // The screen point is worked out only when the bar is placed through it:
  // without a UI camera (or a transform of its own) it would be thrown away.
  if (muiCamera && mhealthBarTrans) {
    engine::Vector3 screen =
        mbattleCamera->WorldToScreenPoint(mtargetUnitTrans->position() + engine::Vector3(0, mheight, 0));
    if (Gray::IsGreying()) screen = screen * static_cast<float>(Gray::rtScal);
    mhealthBarTrans->set_position(muiCamera->ScreenToWorldPoint(screen));
    auto local = mhealthBarTrans->localPosition();
    // The converted point carries a depth of its own; a local z of 0 keeps the bar flat in its
    // parent.
    local.z = 0;
    mhealthBarTrans->set_localPosition(local);
  }
  // The fog test of every 15th frame needs the fog of war, which this build
  // does not have yet: without it the test is skipped.
  if (++k % 15 == 0) k = 0;
  mtimeInterval += engine::Time::deltaTime();
  if (mtimeInterval > 0.5f) {
    if (mtargetUnit) {
      mcurHP = mtargetUnit->hp();
      mmaxHP = mtargetUnit->hp_max();
    }
    UpdateFrontBloodBar();
    // Reset to 0 rather than lowered by 0.5, so a long frame leads to one poll and not to several
    // in a row.
    mtimeInterval = 0;
    // Catches lost hit points that came without a wound callback. This slide is started on the
    // behaviour itself, so UpdateSlideHealthBarTask does not refer to it.
    if (!mbIsSlidingHealthBar && mfrontBloodSprite && mslideBloodSprite &&
        mfrontBloodSprite->width < mslideBloodSprite->width)
      StartCoroutine(UpdateSlideHealthBar());
  }
}

// With a width of 128, a fall from 1000 to 400 of 1000 starts at 1000 and goes down by 100 a step:
// widths 115, 102, 89, 76, 64, 51. At 400 the loop ends.
engine::Routine UIBloodBar::UpdateSlideHealthBar() {
  if (!mbIsSlidingHealthBar) {
    co_yield engine::WaitForSeconds(0.3f);
    mbIsSlidingHealthBar = true;
  }
  // Checked after the wait, during which the sprite can go away; a full width of 0 would be a
  // divisor below. The flag is lowered first, as a raised one would stop the poll from starting
  // slides.
  if (!mslideBloodSprite || moriginWidth == 0) {
    mbIsSlidingHealthBar = false;
    co_return;
  }
  // The trailing width for a shown value, never narrower than the front bar.
  auto place = [this](int32_t shown) {
    int32_t width = WidthOf(shown);
    // The last step can pass the target: for 450 of 1000 it lands on 400, width 51, while the
    // front bar is 57, so 57 is shown.
    if (mfrontBloodSprite && width < mfrontBloodSprite->width) width = mfrontBloodSprite->width;
    mslideBloodSprite->width = width;
  };
  // Starts from what the sprite shows now, turned back into hit points, so a restarted slide
  // carries on without a jump: width 115 of 128 at a maximum of 1000 gives 898.
  int32_t shown =
      engine::ToInt32(static_cast<double>(mmaxHP) * mslideBloodSprite->width / static_cast<double>(moriginWidth));
  // From a maximum of 20000 upwards the share of 0.005 applies, so emptying a full bar takes about
  // 200 steps; smaller maximums take fewer.
  mnFalloffSpeed = std::max(100, engine::ToInt32(mmaxHP * 0.005));
  // mcurHP is read afresh at each step, so a poll during the slide moves its end point.
  while (shown > mcurHP) {
    // Lowered without passing the lowest int (a value far below any bar).
    shown = shown < INT32_MIN + mnFalloffSpeed ? INT32_MIN : shown - mnFalloffSpeed;
    place(shown);
    co_yield engine::WaitForFixedUpdate{};
    if (!mslideBloodSprite) co_return;
  }
  // Also reached without a single step, as after healing, when it raises the trailing bar to the
  // front bar's width.
  place(shown);
  mbIsSlidingHealthBar = false;
}

void UIBloodBar::OnDisable() {
  if (mCoroutineManager) mCoroutineManager->StopCoroutine(UpdateSlideHealthBarTask);
}

void UIBloodBar::OnDestroy() {
  // Comes before mtargetUnit is cleared below, since the handlers are removed through it.
  UnRegisterUnitEvent();
  SubscribeMessages(false);
  if (mCoroutineManager) mCoroutineManager->StopAllCoroutine();
  UpdateSlideHealthBarTask.reset();
  // The unit keeps its bar; dropping the unit here lets both go.
  mtargetUnit = {};
  mtargetUnitTrans = {};
}

}  // namespace OmbrelClient::Framework
