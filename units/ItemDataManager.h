#pragma once
// ItemDataManager: the attribute pools of an item unit. Its init hook only
// registers the attribute handlers; nothing fills the pools from a table, so
// an item's values are the ones forced on it (ChangeFinalProperty). Its start,
// update, stop and exit hooks do nothing. Main thread.
#include "units/DataManager.h"

namespace OmbrelClient::Character {

class ItemDataManager : public DataManager {
 public:
  void OnInit() override { InitPropertyFunctions(); }
  void OnStart() override {}
  void OnUpdate(float) override {}
  void OnStop() override {}
  void OnExit() override {}
};

}  // namespace OmbrelClient::Character
