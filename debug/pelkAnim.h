#pragma once
// The developers' ease-in-out animation helper component.
#include "core/bases/NewMono.h"

class pelkAnim : public NewMono {};
