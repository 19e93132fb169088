#pragma once
// An empty record kept with the bus messages; nothing makes one.
class SkillInterruptedMsg {};
