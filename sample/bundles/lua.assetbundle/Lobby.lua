-- The entry file of the sample game: settings, the modules the client calls,
-- and the entry functions.
require "Settings"
require "Game"
require "DataManager"
require "ModelTools"
require "HeroDataTool"
require "BattleSceneDataTool"
require "BattleManager"
require "OmbrelSceneManager"
require "LevelManager"
require "RobotDataTool"
require "SampleBattle"
require "PlatformWrapper"
require "LoginNet"
require "Managers"
require "ChatDataTool"
require "NoticeViewCtrl"
require "LoginView"
require "CharacterViewCtrl"
require "ViewHelper"

lobby = { started = false, bindingManager = nil }

-- Called by the client once every file is loaded, with the binding manager.
function Main(bindingManager)
  lobby.started = true
  lobby.bindingManager = bindingManager
  print("[lua] Main: the sample game's scripts are running")
end

local function dispatch(kind, module, func, ...)
  local m = _G[module]
  if type(m) ~= "table" or type(m[func]) ~= "function" then
    print("[lua] " .. kind .. ": no function " .. tostring(module) .. "." .. tostring(func))
    return nil
  end
  return m[func](...)
end

function CallView(module, func, ...) return dispatch("CallView", module, func, ...) end
function CallControl(module, func, ...) return dispatch("CallControl", module, func, ...) end
