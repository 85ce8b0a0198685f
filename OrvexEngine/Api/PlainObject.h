// OrvexEngine/Api/PlainObject.h
#pragma once
// A handle on a new object of a plain engine class that its constructor body fills, for compiled
// game code: the attributes, which are data a game class carries (the kit's ClassDefinition
// Attribute) and the engine reads through reflection's helpers, and the GUI slider's state.
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Interop/AttributeMembers.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine {

template <typename Self, typename Members>
class PlainObject {
public:
    using Layout = Members;

    Orvex::ManagedObject* ToManagedObject() const { return m_Object; }
    Members* GetLayout() const { return m_Object; }

protected:
    // A new object of the attribute's class, for the constructor to fill.
    PlainObject() : m_Object(static_cast<Members*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<Self>()))) {}

    Members* m_Object;
};

// An attribute whose constructor takes nothing.
template <FixedName Name>
class MarkerAttribute : public PlainObject<MarkerAttribute<Name>, Orvex::AttributeMarker> {
public:
    static constexpr const char* kClassName = Name.m_Text;

    MarkerAttribute() { this->m_Object->Construct(); }
};

// An attribute that stores the one value its constructor takes.
template <FixedName Name, typename Value>
class ValueAttribute : public PlainObject<ValueAttribute<Name, Value>, Orvex::AttributeOneValue<Value>> {
public:
    static constexpr const char* kClassName = Name.m_Text;

    explicit ValueAttribute(Value value) { this->m_Object->Construct(value); }
};

// An attribute that stores the two values its constructor takes.
template <FixedName Name, typename Value>
class PairAttribute : public PlainObject<PairAttribute<Name, Value>, Orvex::AttributeTwoValues<Value>> {
public:
    static constexpr const char* kClassName = Name.m_Text;

    PairAttribute(Value first, Value second) { this->m_Object->Construct(first, second); }
};

} // namespace OrvexEngine
