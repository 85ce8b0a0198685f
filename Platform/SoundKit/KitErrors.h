// Platform/SoundKit/KitErrors.h
#pragma once
#include "Platform/SoundKit/KitTypes.h"

namespace Orvex::SoundKit {

// The kit's text for a result code, for the callers' error reports; codes above 95 are unknown.
const char* ErrorString(Result result);

} // namespace Orvex::SoundKit
