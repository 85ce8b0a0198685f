// OrvexEngine/Interop/PlaneMembers.h
#pragma once
// The bodies of OrvexEngine.Plane's methods: what the engine assembly registers for each, and what
// compiled game code calls directly.
#include "OrvexEngine/Interop/BoundsCalls.h"
#include "OrvexEngine/MathfClass.h"
#include "OrvexEngine/VectorClasses.h"

namespace Orvex {

struct PlaneMembers : PlaneLayout {
    void Construct(Vector3Layout inNormal, Vector3Layout inPoint) {
        m_Normal = Vector3Math::Normalize(inNormal);
        m_Distance = -Vector3Math::Dot(m_Normal, inPoint);
    }
    void ConstructFromPoints(Vector3Layout a, Vector3Layout b, Vector3Layout c) {
        m_Normal = Vector3Math::Normalize(
            Vector3Math::Cross(Vector3Math::Subtract(b, a), Vector3Math::Subtract(c, a)));
        m_Distance = -Vector3Math::Dot(m_Normal, a);
    }
    Vector3Layout GetNormal() { return m_Normal; }
    float GetDistance() { return m_Distance; }
    // A hit behind the origin gives a negative enter and false.
    bool Raycast(RayLayout ray, float& enter) {
        const float v = Vector3Math::Dot(ray.m_Direction, m_Normal);
        if (Mathf::Approximately(v, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = (-Vector3Math::Dot(ray.m_Origin, m_Normal) - m_Distance) / v;
        return enter > 0.0f;
    }
};

} // namespace Orvex
