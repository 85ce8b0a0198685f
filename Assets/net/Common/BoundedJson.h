// Assets/net/Common/BoundedJson.h
#pragma once
// The game reads text from outside the program (server answers, record files) with the core's
// bounded JSON reader, under the game's own name.
#include "Runtime/Core/Utilities/BoundedJsonReader.h"

namespace Game {

using BoundedJson = Orvex::BoundedJsonReader;

} // namespace Game
