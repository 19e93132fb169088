-- Results of the channel SDK, forwarded by the client. A login (kind 2)
-- asks for the server list; the server list (kind 3) starts the game-server
-- login. The login text holds the account's token: only its size is printed.
PlatformWrapper = {}

local cjson = require "cjson.safe"
local kLogin, kGetServerlist = 2, 3

function PlatformWrapper.onBackCall(backType, values)
  print("[lua] PlatformWrapper.onBackCall: type " .. tostring(backType) .. " (" .. string.len(values or "") .. " bytes)")
  if backType == kLogin then
    local login = cjson.decode(values or "")
    PlatformWrapper.uid = login and login.uid
    CommonSDKManager.GetServiceList()
  elseif backType == kGetServerlist and PlatformWrapper.uid then
    LoginNet.Start(PlatformWrapper.uid, values)
  end
end
