#pragma once
// MobaMono: the MsgMono base of units and their helpers, with the names of the
// unit events broadcast through broadCastMsg.
#include <string>

#include "core/bases/MsgMono.h"

class MobaMono : public MsgMono {
 public:
  static inline const std::string MSG_BORN = "onBorn";
  static inline const std::string MSG_KILL = "onKill";
  static inline const std::string MSG_DIE = "onDie";
  static inline const std::string MSG_REBORN = "onReborn";
  static inline const std::string MSG_UPDATE_MOVE_TARGET = "onUpdateMoveTarget";
  static inline const std::string MSG_ENTER_GRASS = "onEnterGrass";
  static inline const std::string MSG_LEAVE_GRASS = "onLeaveGrass";
  static inline const std::string MSG_BECOME_INVISIBLE = "onBecomeInvisible";
  static inline const std::string MSG_BECOME_VISIBLE = "onBecomeVisible";
};
