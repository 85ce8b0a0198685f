// Assets/kit/ScriptClass.h
#pragma once
// A game class declared once: its layout and its parent's, every field of its own with the managed
// type deduced from the C++ member, its messages (checked against the parameters the engine sends)
// and the methods messages, SendMessage, Invoke or delegates name, under their script-side names;
// virtual, abstract and overriding methods and the interfaces it implements. DefineScriptClass
// finds the engine's messages the class declares by their names, so nobody lists them.
// What a C++ type cannot carry is refused at compile time: a layout that does not derive from its
// parent's, that is polymorphic or that needs destruction. What only the running definition knows
// is reported there: a parent class not defined on the parent layout, and bytes of the layout that
// no declared field covers and that could hold a reference.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/ScriptMessages.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedImage.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace Game {

inline constexpr uint32_t kScriptMethod = Orvex::kManagedMethodPublic | Orvex::kManagedMethodHideBySignature;
// A property's accessor, "get_name" or "set_name", of an instance or of the class.
inline constexpr uint32_t kScriptProperty = kScriptMethod | Orvex::kManagedMethodSpecialName;
inline constexpr uint32_t kStaticScriptProperty = kScriptProperty | Orvex::kManagedMethodStatic;

// The class a parent layout was defined with: game layouts record theirs when defined; the engine's
// script base and the runtime's root are found by name once.
Orvex::ManagedClass* ClassOfEngineLayout(const Orvex::ScriptBehaviourLayout*);
Orvex::ManagedClass* ClassOfEngineLayout(const Orvex::ManagedObject*);

template <typename ParentLayout>
Orvex::ManagedClass* RecordedClassOf() {
    Orvex::ManagedClass*& recorded = Orvex::ManagedTypeArgument<ParentLayout>::s_Class;
    if constexpr (std::is_same_v<ParentLayout, Orvex::ScriptBehaviourLayout> ||
                  std::is_same_v<ParentLayout, Orvex::ManagedObject>) {
        if (recorded == nullptr)
            recorded = ClassOfEngineLayout(static_cast<const ParentLayout*>(nullptr));
    }
    return recorded;
}

// The coverage of a layout's own bytes by declared fields, checked when the definition ends.
class LayoutCoverage {
public:
    LayoutCoverage(size_t begin, size_t end) : m_Begin(begin), m_End(end) {}
    void Cover(size_t offset, size_t size);
    // False, with the class and the offset reported, when an uncovered run could hold a reference.
    bool Check(const Orvex::ManagedClass& klass) const;

private:
    // The garage screen, with its two hundred widgets and values, is the largest class.
    static constexpr size_t kMaxLayoutBytes = 4096;
    size_t m_Begin;
    size_t m_End;
    uint64_t m_Covered[kMaxLayoutBytes / 64] = {};
};

// Gives the field the engine's FormerlySerializedAsAttribute for each of the names.
void AddFormerNames(Orvex::ManagedField& field, std::initializer_list<const char*> formerNames);
// Reports a method or field whose managed type is not defined yet; answers false.
bool ReportUndefinedType(const Orvex::ManagedClass& klass, const char* member);

// A field whose type had no managed class when it was declared: defined when the image completes,
// once all of its classes are, and reported then if its type is still undefined.
struct DeferredField {
    Orvex::ManagedClass* klass;
    const char* name;
    size_t offset;
    uint32_t attributes;
    const Orvex::ManagedType* (*typeOf)();
    std::vector<const char*> formerNames;
};

// The class a data member pointer points into and the member's type.
template <typename Pointer>
struct MemberOf;
template <typename Class, typename Member>
struct MemberOf<Member Class::*> {
    using Owner = Class;
    using Type = Member;
};

// A field as its declaration made it: defined, or deferred until its type's class is.
struct DeclaredField {
    Orvex::ManagedField* field = nullptr;
    DeferredField* deferred = nullptr;
};
// Defines the field of that offset and size in the layout, its bytes covered; deferred while typeOf
// answers no type yet.
DeclaredField DeclareFieldAt(Orvex::ManagedImage& image, Orvex::ManagedClass& klass, LayoutCoverage& coverage,
                             const char* name, size_t offset, size_t size, uint32_t attributes,
                             const Orvex::ManagedType* (*typeOf)());
// Defines the member as a field of the class, its bytes covered, its managed type deduced. Only the
// member's offset, size and type depend on it: a class declares hundreds of fields, so the rest is
// compiled once, in DeclareFieldAt.
template <auto Member, typename Layout>
DeclaredField DeclareField(Orvex::ManagedImage& image, Orvex::ManagedClass& klass, LayoutCoverage& coverage,
                           const char* name, uint32_t attributes) {
    using Pointer = decltype(Member);
    using Type = typename MemberOf<Pointer>::Type;
    static_assert(std::is_same_v<typename MemberOf<Pointer>::Owner, Layout>,
                  "a field is declared by the layout that holds it");
    const size_t offset = static_cast<size_t>(std::bit_cast<ptrdiff_t>(Member));
    return DeclareFieldAt(image, klass, coverage, name, offset, sizeof(Type), attributes,
                          &ManagedTypeFor<Type>);
}

// Reports a class whose parent layout has no class of that size recorded; answers false.
bool ReportParentMismatch(const char* name, size_t parentLayoutSize, const Orvex::ManagedClass* parent);
// The parent's virtual method of that name and parameter count that an override may replace; null,
// with the reason reported, when there is none or it is sealed.
const Orvex::ManagedMethod* FindOverridable(const Orvex::ManagedClass& klass, const char* name,
                                            int32_t parameterCount);
// Reports an override whose signature differs from the method it names; answers false.
bool ReportOverrideMismatch(const Orvex::ManagedClass& klass, const Orvex::ManagedMethod& overridden);
// Makes the class's own methods of the interface's names and signatures its implementations; an
// interface method neither they nor a parent implement is reported, and the answer is false.
bool BindInterfaceMethods(const Orvex::ManagedClass& klass, const Orvex::ManagedClass& interfaceClass);

// The script-side name a definition gave the method, for the kit's calls that the engine resolves
// by name (a coroutine StopCoroutine can find); null until its class is defined.
template <auto Function>
inline const char* g_ScriptMethodName = nullptr;
// The managed method a definition made of it, which a virtual call resolves on its target's class.
template <auto Function>
inline const Orvex::ManagedMethod* g_ScriptMethod = nullptr;

template <auto Function>
void RecordScriptMethod(const Orvex::ManagedMethod* method, const char* name) {
    if (method == nullptr)
        return;
    g_ScriptMethodName<Function> = name;
    g_ScriptMethod<Function> = method;
}

inline constexpr uint32_t kAbstractMethod = kScriptMethod | Orvex::kManagedMethodVirtual |
                                            Orvex::kManagedMethodAbstract | Orvex::kManagedMethodNewSlot;

// The managed signature of a method, deduced from its C++ one.
template <typename Result, typename... Parameters>
struct DeducedSignature {
    template <auto Function>
    static Orvex::ManagedMethod* Define(Orvex::ManagedClass& klass, const char* name, uint32_t attributes) {
        if (!Declarable(klass, name))
            return nullptr;
        return Orvex::DefineManagedMethod<Function>(klass, name, attributes, ResultType(),
                                                    {ParameterType<Parameters>()...});
    }
    // A method without code, which overrides or interface implementations give.
    static Orvex::ManagedMethod* DefineAbstract(Orvex::ManagedClass& klass, const char* name) {
        if (!Declarable(klass, name))
            return nullptr;
        return klass.AddMethod(name, kAbstractMethod, ResultType(), nullptr,
                               {ParameterType<Parameters>()...});
    }
    // Whether the managed method takes and answers exactly what this signature does.
    static bool Matches(const Orvex::ManagedMethod& method) {
        int32_t index = 0;
        return method.GetParamCount() == static_cast<int32_t>(sizeof...(Parameters)) &&
               method.GetReturnType() == ResultType() &&
               ((method.GetParamType(index++) == ParameterType<Parameters>()) && ...);
    }

private:
    static const Orvex::ManagedType* ResultType() { return ManagedTypeFor<std::remove_cvref_t<Result>>(); }
    template <typename Parameter>
    static const Orvex::ManagedType* ParameterType() {
        return ManagedTypeFor<std::remove_cvref_t<Parameter>>();
    }
    static bool Declarable(const Orvex::ManagedClass& klass, const char* name) {
        return Defined() || ReportUndefinedType(klass, name);
    }

public:
    // Whether every type of the signature has its managed class yet.
    static bool Defined() {
        return ResultType() != nullptr && ((ParameterType<Parameters>() != nullptr) && ...);
    }
};

template <typename Function>
struct MethodSignature;
template <typename Class, typename Result, typename... Parameters>
struct MethodSignature<Result (Class::*)(Parameters...)> : DeducedSignature<Result, Parameters...> {
    using Owner = Class;
    static constexpr int32_t kParameterCount = sizeof...(Parameters);
};
template <typename Result, typename... Parameters>
struct MethodSignature<Result (*)(Parameters...)> : DeducedSignature<Result, Parameters...> {
    using Owner = void;
};

// Reports a call by a method whose class is not defined yet; answers null.
const char* ReportUndefinedScriptMethod(const char* call);

// Defines the method under its script-side name and records it for the calls that name it.
template <auto Function>
void DefineScriptMethod(Orvex::ManagedClass& klass, const char* name, uint32_t attributes) {
    RecordScriptMethod<Function>(
        MethodSignature<decltype(Function)>::template Define<Function>(klass, name, attributes), name);
}
using ScriptMethodDefine = void (*)(Orvex::ManagedClass& klass, const char* name, uint32_t attributes);
// Runs define at once when the method's types are defined (typed), else when the image completes.
// Not part of the template: a class declares dozens of methods, and each deferred step would
// compile a function wrapper of its own.
void DefineMethodWhenTyped(Orvex::ManagedImage& image, Orvex::ManagedClass& klass, const char* name,
                           uint32_t attributes, bool typed, ScriptMethodDefine define);

// The script-side name of a member function of the layout, for the kit's typed calls that the
// engine resolves by name; null, with the call reported, before its class is defined.
template <auto Function, typename Layout>
const char* ScriptMethodNameFor(const char* call) {
    using Owner = typename MethodSignature<decltype(Function)>::Owner;
    static_assert(std::is_base_of_v<Owner, Layout>, "the method is another class's");
    const char* name = g_ScriptMethodName<Function>;
    return name != nullptr ? name : ReportUndefinedScriptMethod(call);
}

// Asks a definition to find the engine's messages the layout declares.
struct DeclaredMessages {};
// Reports, once the image completes, a class that neither it nor a parent gives a method of the name.
void CheckNamedByData(Orvex::ManagedImage& image, const Orvex::ManagedClass& klass, const char* name);

template <typename Layout, typename ParentLayout>
class ClassDefinition {
public:
    ClassDefinition(Orvex::ManagedImage& image, const char* nameSpace, const char* name, uint32_t flags)
        : m_Image(image), m_Coverage(sizeof(ParentLayout), sizeof(Layout)) {
        Orvex::ManagedClass* parent = RecordedClassOf<ParentLayout>();
        if (parent == nullptr || parent->GetInstanceSize() != sizeof(ParentLayout)) {
            ReportParentMismatch(name, sizeof(ParentLayout), parent);
            return;
        }
        m_Class = image.DefineClass<Layout>(nameSpace, name, parent, flags);
        Orvex::ManagedTypeArgument<Layout>::s_Class = m_Class;
    }
    // Begins with the engine's messages the layout declares itself, found by their names; a base's
    // are its own class's.
    ClassDefinition(Orvex::ManagedImage& image, const char* nameSpace, const char* name, uint32_t flags,
                    DeclaredMessages)
        : ClassDefinition(image, nameSpace, name, flags) {
#define ORVEX_DECLARED_MESSAGE(Name, ...) DeclaredMessage<MessageProbes::Name##Probe<Layout>>(Messages::Name);
        ORVEX_ENGINE_MESSAGES(ORVEX_DECLARED_MESSAGE)
#undef ORVEX_DECLARED_MESSAGE
    }
    ClassDefinition(const ClassDefinition&) = delete;
    ClassDefinition& operator=(const ClassDefinition&) = delete;
    ~ClassDefinition() {
        if (m_Class == nullptr)
            return;
        m_Coverage.Check(*m_Class);
        for (const Orvex::ManagedClass* interfaceClass : m_Interfaces)
            BindInterfaceMethods(*m_Class, *interfaceClass);
    }

    // Null when the definition was refused.
    Orvex::ManagedClass* GetClass() const { return m_Class; }

    // An attribute object the class carries, such as OrvexEngine::RequireComponent's.
    template <typename AttributeHandle>
    ClassDefinition& Attribute(const AttributeHandle& attribute) {
        if (m_Class != nullptr)
            m_Class->AddAttributeObject(attribute.ToManagedObject());
        return *this;
    }

    // A private field, kept out of the saved data.
    template <auto Member>
    ClassDefinition& Field(const char* name) {
        return AddField<Member>(name, Orvex::kManagedFieldPrivate);
    }
    // A public field, which the scene's data fills.
    template <auto Member>
    ClassDefinition& SerializedField(const char* name) {
        return AddField<Member>(name, Orvex::kManagedFieldPublic);
    }
    // A name the field declared last was stored under before a rename: data kept under it still
    // fills the field. A field may carry several.
    ClassDefinition& FormerlySerializedAs(const char* formerName) {
        if (m_LastField != nullptr)
            AddFormerNames(*m_LastField, {formerName});
        else if (m_LastDeferred != nullptr)
            m_LastDeferred->formerNames.push_back(formerName);
        return *this;
    }

    // A message the engine sends by its name; the parameters must receive what it sends.
    template <auto Function, typename... Sent>
    ClassDefinition& Message(MessageName<Sent...> message) {
        static_assert(FunctionParameters<decltype(Function)>::template Accept<Sent...>(),
                      "the message's parameters do not receive what the engine sends with it");
        return Method<Function>(message.name);
    }
    // A name data reaches the class by (an animation event's function, a button message in a
    // prefab), which the method's C++ name must not change: the class or a parent must define a
    // method of that name by the time the image completes, or the registration is reported.
    ClassDefinition& NamedByData(const char* name) {
        if (m_Class != nullptr)
            CheckNamedByData(m_Image, *m_Class, name);
        return *this;
    }
    // A method under its script-side name, its managed signature deduced; one taking or answering a
    // class defined later is defined when the image completes.
    template <auto Function>
    ClassDefinition& Method(const char* name, uint32_t attributes = kScriptMethod) {
        using Signature = MethodSignature<decltype(Function)>;
        using Owner = typename Signature::Owner;
        static_assert(std::is_void_v<Owner> || std::is_base_of_v<Owner, Layout>,
                      "the method belongs to another layout");
        if (m_Class != nullptr)
            DefineMethodWhenTyped(m_Image, *m_Class, name, attributes, Signature::Defined(),
                                  &DefineScriptMethod<Function>);
        return *this;
    }
    // A method subclasses may override; CallVirtual runs the override of the target's class.
    template <auto Function>
    ClassDefinition& Virtual(const char* name) {
        return Method<Function>(name,
                                kScriptMethod | Orvex::kManagedMethodVirtual | Orvex::kManagedMethodNewSlot);
    }
    // A virtual method without code, which each concrete subclass overrides: its C++ function is
    // only the CallVirtual that reaches the override.
    template <auto Function>
    ClassDefinition& Abstract(const char* name) {
        if (m_Class != nullptr)
            RecordScriptMethod<Function>(MethodSignature<decltype(Function)>::DefineAbstract(*m_Class, name),
                                         name);
        return *this;
    }
    // Replaces a parent's virtual method of the same name and signature; kManagedMethodFinal seals
    // it, so that no subclass replaces it in turn. A parent method that is not virtual, is sealed
    // or takes other types is reported and nothing is defined.
    template <auto Function>
    ClassDefinition& Override(const char* name, uint32_t sealed = 0) {
        using Signature = MethodSignature<decltype(Function)>;
        static_assert(std::is_same_v<typename Signature::Owner, Layout>,
                      "an override is a method of its own layout");
        if (m_Class == nullptr)
            return *this;
        const Orvex::ManagedMethod* overridden = FindOverridable(*m_Class, name, Signature::kParameterCount);
        if (overridden == nullptr)
            return *this;
        if (!Signature::Matches(*overridden)) {
            ReportOverrideMismatch(*m_Class, *overridden);
            return *this;
        }
        Orvex::ManagedMethod* method = Signature::template Define<Function>(
            *m_Class, name,
            kScriptMethod | Orvex::kManagedMethodVirtual | (sealed & Orvex::kManagedMethodFinal));
        if (method != nullptr)
            method->SetOverridden(overridden);
        RecordScriptMethod<Function>(method, name);
        return *this;
    }
    // An interface the class implements with its own methods of the interface's names and
    // signatures (or a parent's implementations), bound when the definition ends.
    template <typename Interface>
    ClassDefinition& Implements() {
        Orvex::ManagedClass* interfaceClass = OrvexEngine::ManagedClassOf<Interface>();
        if (m_Class == nullptr)
            return *this;
        if (interfaceClass == nullptr || !interfaceClass->IsInterface()) {
            ReportUndefinedType(*m_Class, "an interface");
            return *this;
        }
        m_Class->AddInterface(interfaceClass);
        m_Interfaces.push_back(interfaceClass);
        return *this;
    }
    // A method the engine calls only when it carries the attribute, as a remote call carries
    // OrvexEngine::RPC.
    template <auto Function, typename AttributeHandle>
    ClassDefinition& MarkedMethod(const char* name) {
        if (m_Class == nullptr)
            return *this;
        if (Orvex::ManagedMethod* method =
                MethodSignature<decltype(Function)>::template Define<Function>(*m_Class, name, kScriptMethod)) {
            g_ScriptMethodName<Function> = name;
            method->AddAttribute(OrvexEngine::FindEngineClass(AttributeHandle::kClassName));
        }
        return *this;
    }
    template <auto Function>
    ClassDefinition& StaticMethod(const char* name) {
        return Method<Function>(name, kScriptMethod | Orvex::kManagedMethodStatic);
    }
    // The constructor the engine runs on a new instance before its saved fields are read: the
    // field initialisers of a class, which a component added from code keeps.
    template <auto Function>
    ClassDefinition& Constructor() {
        constexpr uint32_t kConstructor =
            kScriptMethod | Orvex::kManagedMethodSpecialName | Orvex::kManagedMethodRuntimeSpecialName;
        return Method<Function>(".ctor", kConstructor);
    }
    // Runs when the collector finds the object unreachable, before the root's finalizer.
    template <auto Function>
    ClassDefinition& Finalizer() {
        constexpr uint32_t kFinalizer =
            Orvex::kManagedMethodFamily | Orvex::kManagedMethodVirtual | Orvex::kManagedMethodHideBySignature;
        if (m_Class == nullptr)
            return *this;
        if (Orvex::ManagedMethod* method = MethodSignature<decltype(Function)>::template Define<Function>(
                *m_Class, "Finalize", kFinalizer))
            method->SetOverridden(Orvex::GetCoreObjectFinalize());
        return *this;
    }

private:
    template <typename Probe, typename... Sent>
    void DeclaredMessage(MessageName<Sent...> message) {
        if constexpr (Probe::kNamed) {
            static_assert(Probe::kSingle, "a message's name is one method: an overloaded name is never sent");
            if constexpr (Probe::kSingle) {
                static_assert(std::is_member_function_pointer_v<decltype(Probe::Member())>,
                              "a message's name is an instance method of the class");
                // A base between the parent's layout and this one (a controller's function-only
                // base) has no class of its own: its messages are this class's.
                using Owner = typename MethodSignature<decltype(Probe::Member())>::Owner;
                if constexpr (!std::is_base_of_v<Owner, ParentLayout>)
                    Message<Probe::Member()>(message);
            }
        }
    }

    template <auto Member>
    ClassDefinition& AddField(const char* name, uint32_t attributes) {
        m_LastField = nullptr;
        m_LastDeferred = nullptr;
        if (m_Class != nullptr) {
            const DeclaredField declared =
                DeclareField<Member, Layout>(m_Image, *m_Class, m_Coverage, name, attributes);
            m_LastField = declared.field;
            m_LastDeferred = declared.deferred;
        }
        return *this;
    }

    Orvex::ManagedImage& m_Image;
    Orvex::ManagedClass* m_Class = nullptr;
    Orvex::ManagedField* m_LastField = nullptr;
    DeferredField* m_LastDeferred = nullptr;
    LayoutCoverage m_Coverage;
    Orvex::ManagedClassList m_Interfaces;
};

// What a layout must be for the collector and the field offsets, refused at compile time.
template <typename Layout, typename ParentLayout>
constexpr void CheckLayout() {
    static_assert(std::is_base_of_v<ParentLayout, Layout> && !std::is_same_v<ParentLayout, Layout>,
                  "a game layout derives from the layout its parent class was defined with");
    static_assert(
        std::is_trivially_destructible_v<Layout>,
        "a layout lives on the collected heap and is never destroyed: no member may need destruction");
    static_assert(!std::is_polymorphic_v<Layout>, "a layout has no virtual table: the header comes first");
}

// Begins a game class's one declaration. The layout must derive from the layout its parent class
// was defined with (the engine's ScriptBehaviourLayout for a script), hold only what the
// collector may move past unseen (no C++ object that needs destruction) and have no virtual table,
// so that a member's offset is the field's.
template <typename Layout, typename ParentLayout>
ClassDefinition<Layout, ParentLayout> DefineClass(Orvex::ManagedImage& image, const char* nameSpace,
                                                  const char* name,
                                                  uint32_t flags = Orvex::kManagedTypePublic) {
    CheckLayout<Layout, ParentLayout>();
    return ClassDefinition<Layout, ParentLayout>(image, nameSpace, name, flags);
}

// DefineClass with the engine's messages the layout declares (Awake, Start, Update...) registered
// by their names, so that a message method nobody lists still runs; parameters other than those
// the engine sends fail to compile, as an overloaded message name does.
template <typename Layout, typename ParentLayout>
ClassDefinition<Layout, ParentLayout> DefineScriptClass(Orvex::ManagedImage& image, const char* nameSpace,
                                                        const char* name,
                                                        uint32_t flags = Orvex::kManagedTypePublic) {
    CheckLayout<Layout, ParentLayout>();
    return ClassDefinition<Layout, ParentLayout>(image, nameSpace, name, flags, DeclaredMessages{});
}

} // namespace Game
