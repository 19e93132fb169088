/*
 * Gives named events one shared spelling as string constants, with no behaviour or state that
 * changes.
 */
#pragma once
// Names of the facade's commands, framework notices and download-worker events.
#include <string>

// The members are inline, so sources that include the header share one string object per name. A
// literal copy of a value elsewhere does not follow a change made here.
class NotiConst {
 public:
  static inline const std::string START_UP = "StartUp";
  static inline const std::string STOP = "Stop";
  static inline const std::string DISPATCH_MESSAGE = "DispatchMessage";
  static inline const std::string UPDATE_MESSAGE = "UpdateMessage";
  static inline const std::string UPDATE_EXTRACT = "UpdateExtract";
  static inline const std::string UPDATE_DOWNLOAD = "UpdateDownload";
  static inline const std::string UPDATE_PROGRESS = "UpdateProgress";
  static inline const std::string DECOMPRESS_MESSAGE = "DecompressMessage";
  static inline const std::string RESOURCE_MESSAGE = "ResourceMessage";
  static inline const std::string UPDATE_GUIDE_PROGRESS = "UpdateGruideProgress";
};
