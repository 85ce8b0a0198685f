// OrvexEngine/Interop/RayMembers.h
#pragma once
// The bodies of OrvexEngine.Ray's methods: what the engine assembly registers for each, and what
// compiled game code calls directly.
#include "OrvexEngine/Interop/BoundsCalls.h"
#include "OrvexEngine/VectorClasses.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <string>

namespace Orvex {

namespace GeometryText {
// Two texts put into a composite one.
inline ManagedString* FormatTexts(const char* composite, ManagedString* first, ManagedString* second) {
    ManagedObject* texts[] = {first, second};
    const std::string text = FormatComposite(composite, texts);
    return ManagedStringFromUTF8(text.data(), text.size());
}
} // namespace GeometryText

struct RayMembers : RayLayout {
    void Construct(Vector3Layout origin, Vector3Layout direction) {
        m_Origin = origin;
        m_Direction = Vector3Math::Normalize(direction);
    }
    Vector3Layout GetOrigin() { return m_Origin; }
    Vector3Layout GetDirection() { return m_Direction; }
    Vector3Layout GetPoint(float distance) {
        return Vector3Math::Add(m_Origin, Vector3Math::Multiply(m_Direction, distance));
    }
    ManagedString* ToString() {
        return GeometryText::FormatTexts("Origin: {0}, Dir: {1}", Vector3Math::ToString(m_Origin),
                                         Vector3Math::ToString(m_Direction));
    }
};

} // namespace Orvex
