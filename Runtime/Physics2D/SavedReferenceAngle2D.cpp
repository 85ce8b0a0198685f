#include "Runtime/Physics2D/SavedReferenceAngle2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_revolute_joint.h>

namespace Orvex {

float SavedReferenceAngle2D::Get(const b2Body& bodyA, const b2Body& bodyB) const {
    return m_Saved ? m_Angle : bodyB.GetAngle() - bodyA.GetAngle();
}

void SavedReferenceAngle2D::BeforeDestroy(const b2Joint* joint, bool clearSavedState) {
    if (clearSavedState) {
        m_Saved = false;
        m_Angle = 0.0f;
        return;
    }
    if (joint == nullptr)
        return;
    if (joint->GetType() == e_revoluteJoint)
        m_Angle = static_cast<const b2RevoluteJoint*>(joint)->GetReferenceAngle();
    else if (joint->GetType() == e_prismaticJoint)
        m_Angle = static_cast<const b2PrismaticJoint*>(joint)->GetReferenceAngle();
    else
        return;
    m_Saved = true;
}

} // namespace Orvex
