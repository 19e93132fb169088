#include "core/facade/Message.h"

namespace OmbrelClient::Framework {

std::string Message::ToString() const {
  std::string s = "Notification Name: " + m_name;
  s += "\nBody:";
  s += m_body.isNull() ? std::string("null") : m_body.ToString();
  s += "\nType:";
  s += m_type.empty() ? std::string("null") : m_type;
  return s;
}

}  // namespace OmbrelClient::Framework
