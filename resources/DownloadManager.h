#pragma once
// Downloads of changed files (completed with the update subsystem).
#include "core/Manager.h"

namespace OmbrelClient::Framework {

class DownloadManager : public OmbrelClient::Framework::Manager {};

}  // namespace OmbrelClient::Framework
