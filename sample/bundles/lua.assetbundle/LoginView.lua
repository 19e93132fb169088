-- The login window: a Lua-driven window that the panel manager opens by name.
-- Its steps arrive through the CallControl dispatcher of Lobby.lua.
LoginView = { opened = false, starts = 0 }

function LoginView.Open()
  local cfg = OmbrelClient.Framework.WindowCfg()
  cfg.viewName = "LoginView"
  cfg.url = "loginview"  -- the resource id of the template (game_res.txt)
  cfg.useLua = true
  cfg.IsFullUI = true
  cfg.layerType = OmbrelClient.Framework.ViewLayer.BaseLayer
  local panels = OmbrelScript.LuaHelper.GetPanelManager()
  if panels == nil then
    print("[lua] LoginView: no panel manager")
    return
  end
  panels:CreatePanel("LoginView", cfg, LoginView.OnCreated, {})
end

-- Called one frame end after the open, with the window's object.
function LoginView.OnCreated(go, params)
  local button = go.transform:Find("StartButton")
  if button ~= nil then OmbrelScript.Util.AddClick(button.gameObject, LoginView.OnClickStart) end
  print("[lua] LoginView: the window object is " .. go.name)
end

function LoginView.OnClickStart()
  LoginView.starts = LoginView.starts + 1
  print("[lua] LoginView: start pressed")
end

function LoginView.Init() end
function LoginView.RegisterUpdateHandler() end
function LoginView.Update() end
function LoginView.HandleAfterOpenView()
  LoginView.opened = true
  print("[lua] LoginView: opened")
end
function LoginView.HandleBeforeCloseView() end
function LoginView.CancelUpdateHandler() end
function LoginView.Destroy() end
