#pragma once
// Number ranges of the numbered bus by domain. Nothing checks them: they tell
// which facade a number belongs to and where the web relay puts its listeners.
#include <cstdint>

namespace OmbrelClient::Message {

class ClientMsg {
 public:
  static constexpr int32_t NotifyModel_master_begin = 5000;
  static constexpr int32_t NotifyModel_master_end = 7000;
  static constexpr int32_t NotifyView_master_begin = 10000;
  static constexpr int32_t NotifyView_master_end = 12000;
  static constexpr int32_t Battle_Msg_Begin = 30001;
  static constexpr int32_t Battle_Msg_End = 31000;
  static constexpr int32_t Entity_Msg_Begin = 31001;
  static constexpr int32_t Entity_Msg_End = 32000;
  static constexpr int32_t UI_Msg_Begin = 32001;
  static constexpr int32_t UI_Msg_End = 33000;
  static constexpr int32_t Action_Msg_Begin = 33001;
  static constexpr int32_t Action_Msg_End = 34000;
  static constexpr int32_t Game_Msg_Begin = 34001;
  static constexpr int32_t Game_Msg_End = 35000;
  static constexpr int32_t ModelChanged_Begin = 40001;
  static constexpr int32_t ModelChanged_End = 41000;
};

}  // namespace OmbrelClient::Message
