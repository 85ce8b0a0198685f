// Assets/kit/ScriptInterface.h
#pragma once
// A game interface declared once: a layout of the header alone whose member functions are its
// methods, each only the CallVirtual that runs the implementation of its target's class, and the
// interfaces it extends. A class names it with ClassDefinition::Implements.
#include "Assets/kit/ScriptClass.h"

#include <type_traits>

namespace Game {

template <typename Interface>
class InterfaceDefinition {
public:
    InterfaceDefinition(Orvex::ManagedImage& image, const char* nameSpace, const char* name)
        : m_Class(image.DefineInterface(nameSpace, name, Orvex::kManagedTypePublic)) {
        Orvex::ManagedTypeArgument<Interface>::s_Class = m_Class;
    }
    InterfaceDefinition(const InterfaceDefinition&) = delete;
    InterfaceDefinition& operator=(const InterfaceDefinition&) = delete;

    Orvex::ManagedClass* GetClass() const { return m_Class; }

    // What implements this interface implements the other too, with its methods.
    template <typename Other>
    InterfaceDefinition& Extends() {
        Orvex::ManagedClass* other = Orvex::ManagedTypeArgument<Other>::s_Class;
        if (other == nullptr || !other->IsInterface())
            ReportUndefinedType(*m_Class, "an extended interface");
        else
            m_Class->AddInterface(other);
        return *this;
    }
    template <auto Function>
    InterfaceDefinition& Method(const char* name) {
        using Signature = MethodSignature<decltype(Function)>;
        static_assert(std::is_same_v<typename Signature::Owner, Interface>,
                      "an interface method is a member of the interface's own layout");
        RecordScriptMethod<Function>(Signature::DefineAbstract(*m_Class, name), name);
        return *this;
    }

private:
    Orvex::ManagedClass* m_Class;
};

template <typename Interface>
InterfaceDefinition<Interface> DefineInterface(Orvex::ManagedImage& image, const char* nameSpace,
                                               const char* name) {
    static_assert(std::is_base_of_v<Orvex::ManagedObject, Interface> &&
                      sizeof(Interface) == sizeof(Orvex::ManagedObject) && !std::is_polymorphic_v<Interface>,
                  "an interface layout is the object header alone, with no virtual table");
    return InterfaceDefinition<Interface>(image, nameSpace, name);
}

} // namespace Game
