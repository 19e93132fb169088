/*
 * Joins Lua scripts to the client's game socket. Requests pass straight down to GameSocket, while
 * its packets come back through handleResponse, which inflates them where needed and hands them to
 * the Lua receive function. Calls into Lua go through CallLua, which keeps script errors away from
 * the socket's pump. OnOK is a separate path, on which Lua hands decoded data back to native
 * listeners.
 */
#include "net/LuaSocket.h"

#include "core/bus/WebMessageManager.h"
#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/lua/LuaFunction.h"
#include "engine/net/ZlibInflate.h"
#include "net/GameSocket.h"
#include "net/NetPacket.h"
#include "net/OperationResponse.h"

namespace OmbrelClient::Net {

namespace {

struct LuaSocketStatics : ClientContext::Part {
  std::shared_ptr<LuaSocket> instance;
};

}  // namespace

// Returns a reference into the context's storage, because New assigns the instance through it.
std::shared_ptr<LuaSocket>& LuaSocket::instance() { return ClientContext::Of<LuaSocketStatics>().instance; }

std::shared_ptr<LuaSocket> LuaSocket::getInstance() { return instance() ? instance() : New(); }

// The constructor is private, so std::make_shared cannot be used. The shared owner made here is
// also what lets Connect call shared_from_this.
std::shared_ptr<LuaSocket> LuaSocket::New() {
  if (instance()) throw engine::InvalidOperationException("Singleton Err!");
  std::shared_ptr<LuaSocket> made(new LuaSocket());
  instance() = made;
  made->socket = &GameSocket::getInstance();
  made->socket->ResponseCb += GameSocket::ResponseDelegate::bind<&LuaSocket::handleResponse>(made);
  return made;
}

void LuaSocket::setLuaCallbackOnReceive(LuaFunctionRef luaOnReceieve) { LuaOnReceieve = std::move(luaOnReceieve); }

// A missing or null function counts as nothing to call. An exception from the script ends here as
// a log line, in which the last argument names the callback.
void LuaSocket::CallLua(const LuaFunctionRef& fn, std::vector<engine::Variant> args, const char* what) {
  if (!fn || fn->IsNull()) return;
  try {
    fn->Call(args);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("LuaSocket ") + what + ": " + e.what());
  }
}

void LuaSocket::Connect(const std::string& host, int32_t port, LuaFunctionRef onConnectL, LuaFunctionRef onCloseL) {
  onConnect_LUA = std::move(onConnectL);
  onClose_LUA = std::move(onCloseL);
  // The stored callbacks hold the object weakly, so they do not keep it alive, and they read the
  // function members only when they fire.
  std::weak_ptr<LuaSocket> self = shared_from_this();
  socket->Connect(
      host, port,
      [self](bool ok) {
        if (auto s = self.lock()) s->CallLua(s->onConnect_LUA, {engine::Variant(ok)}, "connect function");
      },
      [self] {
        if (auto s = self.lock()) s->CallLua(s->onClose_LUA, {}, "close function");
      });
}

void LuaSocket::Close() { socket->Close(); }

void LuaSocket::send(const engine::Variant::Bytes& msg) { socket->Send(msg); }

// The cap is 64 << 20 = 67108864 bytes, which bounds what a small compressed body can grow to.
// Empty input gives no warning.
engine::Variant::Bytes LuaSocket::Decompress(const engine::Variant::Bytes& data) {
  bool reachedEnd = false;
  auto out = engine::InflateZlib(data.data(), data.size(), maxInflatedLength, &reachedEnd);
  // A stream without its final block (cut short, or sync-flushed and never
  // finished) still gives what it holds; the warning says it was incomplete.
  if (!data.empty() && !reachedEnd)
    ClientLogger::Warn("LuaSocket.Decompress: the zlib stream did not reach its end; " + std::to_string(out.size()) +
                       " bytes inflated from " + std::to_string(data.size()));
  return out;
}

void LuaSocket::handleResponse(const std::vector<uint8_t>& head, const std::vector<uint8_t>& body) {
  const bool flag = head[NetPacket::MULTI_OFFSET] != 0;
  // Inflating comes before the check for a receive function and outside CallLua's catch, so a
  // damaged body throws to the caller even when Lua is not listening.
  engine::Variant::Bytes data = head[NetPacket::ZIP_OFFSET] != 0 ? Decompress(body) : body;
  if (!LuaOnReceieve || LuaOnReceieve->IsNull()) {
    ClientLogger::Warn("LuaSocket: a packet arrived before Lua set its receive function; skipped");
    return;
  }
  CallLua(LuaOnReceieve, {engine::Variant(flag), engine::Variant(std::move(data))}, "receive function");
}

void LuaSocket::OnOK(int32_t code, const engine::Variant& datas, const engine::Variant& diffDatas) {
  using OmbrelClient::Message::WebMessageManager;
  using OmbrelClient::Protocol::OperationResponse;
  auto model = std::make_shared<OperationResponse>();
  // Keeps the low 16 bits as a signed number: 40000 becomes 40000 - 65536 = -25536. SendMsg below
  // still gets the full code.
  model->OperationCode = static_cast<int16_t>(static_cast<uint16_t>(code & 0xFFFF));
  model->Parameters = datas;
  WebMessageManager::SendMsg(code, engine::Variant(model), false);
  // The view listeners get a record of their own, so a model listener that alters the first one
  // does not change what they see.
  auto view = std::make_shared<OperationResponse>();
  view->OperationCode = model->OperationCode;
  view->Parameters = diffDatas;
  WebMessageManager::SendMsg(code, engine::Variant(view), true);
}

}  // namespace OmbrelClient::Net
