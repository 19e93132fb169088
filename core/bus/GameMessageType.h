/*
 * Expands one list of name and number pairs twice, once into int32_t constants and once into the
 * entries table, so the two cannot drift apart. The macros are undefined again before the end,
 * which leaves no macro name behind for including code.
 */
#pragma once
// Numbers of the game domain of the numbered bus (34001 to 35000). Lua scripts
// hold the same numbers, so the values are fixed; gaps are unused numbers.
#include "core/bus/MessageTypeEntry.h"

// A new entry goes in at its ascending place, since the table takes the order of this list and
// nothing sorts it. Unused so far are 34002, 34003, 34030 and 34054 to 34999.
#define OMBREL_GAME_MESSAGE_TYPE_ENTRIES(X) \
  X(Game_Null, 34001) \
  X(Game_Restart, 34004) \
  X(Game_PushConfig, 34005) \
  X(Game_StartApp, 34006) \
  X(Game_QuitApp, 34007) \
  X(Game_RestartApp, 34008) \
  X(CheckResourceProgress, 34009) \
  X(CheckResourceOver, 34010) \
  X(DownLoadResourceTotalProgress, 34011) \
  X(DownLoadResourceProgress, 34012) \
  X(DownLoadResourceOver, 34013) \
  X(DownLoadBinDataProgress, 34014) \
  X(DownLoadBinDataOver, 34015) \
  X(LoadConfig_Start, 34016) \
  X(LoadConfig_End, 34017) \
  X(LoadScene_Start, 34018) \
  X(LoadScene_End, 34019) \
  X(LoadScene_PreStart, 34020) \
  X(Game_Reload, 34021) \
  X(Guide_CreateRole, 34022) \
  X(Guide_LoginGame, 34023) \
  X(PlayHomeBGM, 34024) \
  X(PlayBGM, 34025) \
  X(StopBGM, 34026) \
  X(PlayVoice, 34027) \
  X(StopVoice, 34028) \
  X(SwitchHomeWeather, 34029) \
  X(NetworkError, 34031) \
  X(StartDownload, 34032) \
  X(RequestDownload, 34033) \
  X(UpdateDownload, 34034) \
  X(DownloadFinished, 34035) \
  X(StartExtract, 34036) \
  X(UpdateExtract, 34037) \
  X(ExtractFinished, 34038) \
  X(UpdateError, 34039) \
  X(StartGameInit, 34040) \
  X(GameInitFinished, 34041) \
  X(StartCheckVersion, 34042) \
  X(CheckVersionFinished, 34043) \
  X(GameInitFinishedForTest, 34044) \
  X(UpdateDownloadProgress, 34045) \
  X(DownloadError, 34046) \
  X(Open_One_View, 34047) \
  X(Close_One_View, 34048) \
  X(PlayHomeVoice, 34049) \
  X(PlayBattleVoice, 34050) \
  X(Open_One_Dialog, 34051) \
  X(PlayUIEventSound, 34052) \
  X(PlaySound, 34053) \
  X(Game_Max, 35000)

namespace OmbrelClient::Message {

class GameMessageType {
 public:
  // Written apart from the list but equal to Game_Null and Game_Max, so a change at either end is
  // made in both places.
  static constexpr int32_t msg_start = 34001;
  static constexpr int32_t msg_end = 35000;
// X(Game_Restart, 34004) becomes a constant Game_Restart = 34004 here and the row {"Game_Restart",
// 34004} below.
#define OMBREL_MESSAGE_CONSTANT(name, value) static constexpr int32_t name = value;
  OMBREL_GAME_MESSAGE_TYPE_ENTRIES(OMBREL_MESSAGE_CONSTANT)
#undef OMBREL_MESSAGE_CONSTANT

  // Every entry in ascending order, with its name.
#define OMBREL_MESSAGE_ENTRY(name, value) MessageTypeEntry{#name, value},
  static constexpr MessageTypeEntry entries[] = {OMBREL_GAME_MESSAGE_TYPE_ENTRIES(OMBREL_MESSAGE_ENTRY)};
#undef OMBREL_MESSAGE_ENTRY
};

}  // namespace OmbrelClient::Message

#undef OMBREL_GAME_MESSAGE_TYPE_ENTRIES
