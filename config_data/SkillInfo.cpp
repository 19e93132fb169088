#include "config_data/SkillInfo.h"

#include "engine/runtime/Time.h"

