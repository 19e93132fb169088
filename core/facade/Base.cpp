#include "core/facade/Base.h"

namespace OmbrelClient::Framework {

AppFacade& Base::facade() {
  if (!m_Facade) m_Facade = &AppFacade::Instance();
  return *m_Facade;
}

}  // namespace OmbrelClient::Framework
