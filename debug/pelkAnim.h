#pragma once
// The developers' ease-in-out animation helper component.
#include "core/NewMono.h"

class pelkAnim : public NewMono {};
