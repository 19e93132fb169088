#pragma once
// Registers the settings records and the GlobalSettings component with the
// engine's type registry, so that templates and scenes can carry them.
namespace OmbrelClient {
// Needs engine.Behaviour registered first.
void RegisterSettingsTypes();
}  // namespace OmbrelClient
