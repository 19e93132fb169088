#pragma once
// Event arguments holding text values by text key.
#include <map>
#include <optional>
#include <string>

class MessageEventArgs {
 public:
  MessageEventArgs() = default;
  MessageEventArgs(const MessageEventArgs& copy) = default;

  // Adds the entry; a present key throws engine::ArgumentException and leaves the map unchanged.
  void AddMessage(const std::string& _key, const std::string& _value);
  // Replaces the value of a present key, otherwise adds the entry.
  void AddMessageReplace(const std::string& _key, const std::string& _value);
  void SetMessage(const std::string& _key, const std::string& _value);
  // The value of the key, or nothing when absent.
  std::optional<std::string> GetMessage(const std::string& _key) const;
  bool ContainMessage(const std::string& _key) const;
  void RemoveMessage(const std::string& _key);
  void ClearMessage();

  std::map<std::string, std::string> messages;
};
