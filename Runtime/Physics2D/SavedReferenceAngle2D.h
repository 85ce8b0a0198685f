// Runtime/Physics2D/SavedReferenceAngle2D.h
#pragma once

class b2Body;
class b2Joint;

namespace Orvex {

// The rest angle between two jointed bodies, measured at the first creation and kept across
// rebuilds, so disabling a joint or moving a body by script does not redefine it.
class SavedReferenceAngle2D {
public:
    // The saved angle, or body B's angle less body A's.
    float Get(const b2Body& bodyA, const b2Body& bodyB) const;
    // Before a rebuild: a clear forgets the angle, else the joint's own is kept.
    void BeforeDestroy(const b2Joint* joint, bool clearSavedState);

private:
    float m_Angle = 0.0f;
    bool m_Saved = false;
};

} // namespace Orvex
