// Runtime/Camera/Rectf.h
#pragma once

namespace Orvex {

// A rectangle of floats: position of its lower left corner and its size.
struct Rectf {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const Rectf&) const = default;
};

} // namespace Orvex
