/*
 * Applies the change first, then runs the record and send steps.
 */
#include "actions/BaseDataAction.h"

namespace OmbrelClient::Character {

void BaseDataAction::OnPlay() {
  doAction();
  RecordStart();
  SendStart();
}

}  // namespace OmbrelClient::Character
