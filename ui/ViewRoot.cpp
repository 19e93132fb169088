/*
 * Keeps the window root's reference in a part of the client context instead of a plain static.
 */
#include "ui/ViewRoot.h"

#include "core/context/ClientContext.h"

namespace OmbrelClient::Framework {

namespace {
struct ViewRootStatics : ClientContext::Part {
  engine::Ref<ViewRoot> Instance;
};
}  // namespace

engine::Ref<ViewRoot>& ViewRoot::Instance() { return ClientContext::Of<ViewRootStatics>().Instance; }

}  // namespace OmbrelClient::Framework
