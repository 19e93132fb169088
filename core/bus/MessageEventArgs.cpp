/*
 * Keeps the texts in an ordered map: one add refuses a present key, AddMessageReplace and
 * SetMessage both overwrite, and the lookups do not insert.
 */
#include "core/bus/MessageEventArgs.h"

#include "engine/base/Exceptions.h"

void MessageEventArgs::AddMessage(const std::string& _key, const std::string& _value) {
  // emplace leaves the value of a present key alone and reports false, so the old text is still
  // there after the throw.
  if (!messages.emplace(_key, _value).second)
    throw engine::ArgumentException("An item with the same key has already been added. Key: " + _key);
}

void MessageEventArgs::AddMessageReplace(const std::string& _key, const std::string& _value) {
  messages[_key] = _value;
}

void MessageEventArgs::SetMessage(const std::string& _key, const std::string& _value) { messages[_key] = _value; }

std::optional<std::string> MessageEventArgs::GetMessage(const std::string& _key) const {
  auto it = messages.find(_key);
  if (it == messages.end()) return std::nullopt;
  return it->second;
}

bool MessageEventArgs::ContainMessage(const std::string& _key) const { return messages.count(_key) != 0; }

void MessageEventArgs::RemoveMessage(const std::string& _key) { messages.erase(_key); }

void MessageEventArgs::ClearMessage() { messages.clear(); }
