#pragma once
// The command pattern's message: name, body and type.
#include <string>

#include "core/facade/IMessage.h"

namespace OmbrelClient::Framework {

class Message : public IMessage {
 public:
  explicit Message(std::string name, engine::Variant body = {}, std::string type = {})
      : m_name(std::move(name)), m_type(std::move(type)), m_body(std::move(body)) {}

  const std::string& Name() const override { return m_name; }
  const engine::Variant& Body() const override { return m_body; }
  void set_Body(engine::Variant body) override { m_body = std::move(body); }
  const std::string& Type() const override { return m_type; }
  void set_Type(std::string type) override { m_type = std::move(type); }
  // "Notification Name: <name>\nBody:<body or null>\nType:<type or null>"
  std::string ToString() const override;

  std::string m_name;
  std::string m_type;
  engine::Variant m_body;
};

}  // namespace OmbrelClient::Framework
