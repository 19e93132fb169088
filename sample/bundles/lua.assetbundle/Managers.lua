-- The Lua-side managers that the client creates and destroys by name.
local function manager(name)
  local m = { created = false }
  function m.SingletonCreate() m.created = true end
  function m.SingletonDestroy() m.created = false end
  _G[name] = m
end

for _, name in ipairs({ "RedballManager", "PopupManager", "ModuleManager", "DialogManager", "GuideManager",
                        "BattleSceneEventManager" }) do
  manager(name)
end

-- The guide's first battle chapter: while it runs, the player's side cannot die.
GuideManager.inFirstChapter = false
function GuideManager.isGuidingInFubenFirstChapter() return GuideManager.inFirstChapter end
