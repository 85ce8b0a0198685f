// OrvexEngine/Api/TrackedReference.h
#pragma once
// OrvexEngine.TrackedReference for compiled game code: a view of a native record the engine owns,
// equal to another view of the same record.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Interop/TrackedReferenceMembers.h"

namespace OrvexEngine {

class TrackedReference {
public:
    using Layout = Orvex::NativePointerLayout;
    static constexpr const char* kClassName = "TrackedReference";
    // The handle an invoker passes for a reference argument of this class.
    static TrackedReference FromManagedReference(Orvex::ManagedObject* object) {
        return TrackedReference(static_cast<Layout*>(object));
    }

    explicit TrackedReference(Layout* layout = nullptr) : m_Layout(layout) {}

    Orvex::ManagedObject* ToManagedObject() const { return m_Layout; }
    // Another object is equal only when it views the same record.
    bool Equals(Orvex::ManagedObject* other) const { return Members().Equals(other); }
    int32_t GetHashCode() const { return Members().GetHashCode(); }

    // A null reference equals a view without a record.
    friend bool operator==(TrackedReference x, TrackedReference y) {
        return Orvex::TrackedReferenceMembers::Equality(x.m_Layout, y.m_Layout);
    }

private:
    Orvex::TrackedReferenceMembers& Members() const {
        Object::RequireReference(m_Layout);
        return static_cast<Orvex::TrackedReferenceMembers&>(*m_Layout);
    }

    Layout* m_Layout;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(TrackedReference, Declared<"op_Equality", bool(TrackedReference, TrackedReference)>(),
                  Method<"Equals">(&TrackedReference::Equals),
                  Method<"GetHashCode">(&TrackedReference::GetHashCode))
