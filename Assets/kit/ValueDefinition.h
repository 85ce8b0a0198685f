// Assets/kit/ValueDefinition.h
#pragma once
// A game value declared once: a small C++ struct that layouts hold inline, defined as a value type
// with its fields, so that a layout declaring a member of it covers those bytes and the collector
// finds the references inside. Like a layout's, its bytes that no field covers and that could hold
// a reference are reported when the definition ends. Define it before the classes that hold it:
// whether they hold references is settled in definition order.
#include "Assets/kit/ScriptClass.h"

#include <type_traits>

namespace Game {

template <typename Value>
class ValueDefinition {
public:
    ValueDefinition(Orvex::ManagedImage& image, const char* nameSpace, const char* name, uint32_t flags)
        : m_Image(image), m_Coverage(0, sizeof(Value)) {
        m_Class = image.DefineValueType<Value>(nameSpace, name, flags);
        Orvex::ManagedValueClass<Value>::s_Class = m_Class;
    }
    ValueDefinition(const ValueDefinition&) = delete;
    ValueDefinition& operator=(const ValueDefinition&) = delete;
    ~ValueDefinition() {
        if (m_Class != nullptr)
            m_Coverage.Check(*m_Class);
    }

    Orvex::ManagedClass* GetClass() const { return m_Class; }

    // A private field: a value held by a layout is the layout's own state, never saved data.
    template <auto Member>
    ValueDefinition& Field(const char* name) {
        if (m_Class != nullptr)
            DeclareField<Member, Value>(m_Image, *m_Class, m_Coverage, name, Orvex::kManagedFieldPrivate);
        return *this;
    }

private:
    Orvex::ManagedImage& m_Image;
    Orvex::ManagedClass* m_Class = nullptr;
    LayoutCoverage m_Coverage;
};

// Begins a game value's one declaration. It is copied and moved past unseen as a layout's bytes
// are, so it may need no destruction and no virtual table.
template <typename Value>
ValueDefinition<Value> DefineValue(Orvex::ManagedImage& image, const char* nameSpace, const char* name,
                                   uint32_t flags = Orvex::kManagedTypePublic) {
    static_assert(std::is_trivially_copyable_v<Value> && std::is_trivially_destructible_v<Value>,
                  "a value lives inside layouts on the collected heap: no member may need destruction");
    static_assert(!std::is_polymorphic_v<Value>, "a value has no virtual table: its first field comes first");
    return ValueDefinition<Value>(image, nameSpace, name, flags);
}

} // namespace Game
