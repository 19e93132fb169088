-- The sample's game-server login: connect to the first server of the server
-- list, send the login body, take the plain and the compressed reply, and
-- relay the decoded reply to the model listeners of its code.
LoginNet = { uid = nil, replies = 0 }

local cjson = require "cjson.safe"
local LOGIN = 1001

local function socket() return OmbrelClient.Net.LuaSocket.getInstance() end

function LoginNet.Start(uid, serverlistText)
  local list = cjson.decode(serverlistText or "")
  local server = type(list) == "table" and (list.s1 or select(2, next(list))) or nil
  if type(server) ~= "table" then
    print("[lua] LoginNet: no game server in the server list")
    return
  end
  LoginNet.uid = uid
  OmbrelScript.CWebMessageManager.RegistMessage(LOGIN)
  OmbrelScript.CWebMessageManager.AddListener_model(LOGIN, LoginNet.OnLoginReply)
  socket():setLuaCallbackOnReceive(LoginNet.OnReceive)
  socket():Connect(server.host, tonumber(server.port), LoginNet.OnConnect, LoginNet.OnClose)
end

function LoginNet.OnConnect(ok)
  if not ok then
    print("[lua] LoginNet: the game server cannot be reached")
    return
  end
  socket():send("login:" .. tostring(LoginNet.uid))
end

-- flag is the server's Lua flag: set on the reply that ends the login.
function LoginNet.OnReceive(flag, body)
  LoginNet.replies = LoginNet.replies + 1
  if flag then socket():OnOK(LOGIN, body, body) end
end

function LoginNet.OnLoginReply(msg)
  print("[lua] LoginNet: logged in through the game server as " .. tostring(LoginNet.uid) .. " ("
        .. tostring(msg.Param.Parameters) .. ", " .. LoginNet.replies .. " replies)")
  -- The lobby: the sample battle.
  SampleBattle.Run()
end

function LoginNet.OnClose() print("[lua] LoginNet: the game server closed the connection") end
