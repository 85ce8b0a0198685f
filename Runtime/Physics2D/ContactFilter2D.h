// Runtime/Physics2D/ContactFilter2D.h
#pragma once
#include <box2d/b2_world_callbacks.h>

namespace Orvex {

// Whether two fixtures with overlapping bounds may touch: by body kinds and sensors, enabled
// colliders, the layer matrix and the ignored pairs; the fixtures' own filter bits are not read.
class ContactFilter2D : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};

} // namespace Orvex
