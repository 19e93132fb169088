/*
 * Registers the logging, timeout and clock helpers under fixed text names, with the fields and the
 * message that are to be reached by name.
 */
#include "core/UtilsTypes.h"

#include "core/log/LoggerTags.h"
#include "core/tasks/TimeoutController.h"
#include "core/text/RealTime.h"
#include "engine/base/TypeRegistry.h"

void RegisterUtilsTypes() {
  using engine::TypeRegistry;
  using namespace OmbrelClient::Utils;
  // A plain record without a base; its name includes the outer class LoggerTags.
  TypeRegistry::Class<LoggerTags::LoggerEntry>("OmbrelClient.Utils.LoggerTags.LoggerEntry")
      .Field("Tag", &LoggerTags::LoggerEntry::Tag)
      .Field("Enable", &LoggerTags::LoggerEntry::Enable)
      .Field("Color", &LoggerTags::LoggerEntry::Color);
  TypeRegistry::Class<LoggerTags, engine::Behaviour>("OmbrelClient.Utils.LoggerTags").Field("Tags", &LoggerTags::Tags);
  TypeRegistry::Class<LoggerTagsConfig, engine::Behaviour>("OmbrelClient.Utils.LoggerTagsConfig");
  // Binding OnTimeout as a message lets it be called by that string.
  TypeRegistry::Class<TimeoutController, engine::Behaviour>("OmbrelClient.Utils.TimeoutController")
      .Message("OnTimeout", &TimeoutController::OnTimeout);
  // Registered under a bare name, without the namespace path used above.
  TypeRegistry::Class<RealTime, engine::Behaviour>("RealTime");
}
