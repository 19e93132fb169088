-- The game module: the client hands over to Lua here once start-up is done.
Game = {}

function Game.CommonSDKLogin(viewRoot, cameraRoot)
  local view = viewRoot and viewRoot.name or "none"
  local camera = cameraRoot and cameraRoot.name or "none"
  print("[lua] Game.CommonSDKLogin: the login screen opens (view root " .. view .. ", camera root " .. camera
        .. ", server " .. tostring(GameSetting.serverIP) .. ":" .. tostring(GameSetting.serverPort) .. ")")
  LoginView.Open()
  -- The channel SDK answers through PlatformWrapper.onBackCall.
  CommonSDKManager.login()
end
