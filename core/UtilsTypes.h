#pragma once
// Registration of the utility components and records with the type registry.
void RegisterUtilsTypes();
