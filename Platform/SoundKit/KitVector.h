// Platform/SoundKit/KitVector.h
#pragma once

namespace Orvex::SoundKit {

// A position, velocity or direction in the engine's left-handed space (+z forward).
struct Vector {
    float x = 0, y = 0, z = 0;
};

} // namespace Orvex::SoundKit
