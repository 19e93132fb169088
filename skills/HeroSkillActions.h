#pragma once
// The hero-specific behaviours that a cast's start action picks by the
// record's logic type (the dash TuxiAction, RenWuAction, SiLingMaiChongAction,
// the blink ShanShuoAction, JianRengFengBaoAction, JinDianLianJieAction,
// HuoYanBaoHongAction, SiWangLiHuanAction, MorphSpecialAction), each made by
// its ActionManager creator. These are their least forms: each plays the
// record's start performs on its targets and point and relays their hits and
// ends as the plain behaviour (SimpleSkillAction) does (the start action does
// not wire the blink's, as for the full behaviour). Still missing, with the
// hero skill actions of a later issue: every kind's own motion and timing (the
// dash and its stop on contact, the blink's move to its point, the storm, the
// bombardment, the links and their jumps, the death lotus, the morph), their
// own performs, damage rules and end conditions. Main thread only.
#include "skills/SimpleSkillAction.h"

namespace OmbrelClient::Skills {

class TuxiAction : public SimpleSkillAction {};
class RenWuAction : public SimpleSkillAction {};
class SiLingMaiChongAction : public SimpleSkillAction {};
class ShanShuoAction : public SimpleSkillAction {};
class JianRengFengBaoAction : public SimpleSkillAction {};
class JinDianLianJieAction : public SimpleSkillAction {};
class HuoYanBaoHongAction : public SimpleSkillAction {};
class SiWangLiHuanAction : public SimpleSkillAction {};
class MorphSpecialAction : public SimpleSkillAction {};

}  // namespace OmbrelClient::Skills
