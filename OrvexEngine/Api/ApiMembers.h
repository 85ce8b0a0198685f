// OrvexEngine/Api/ApiMembers.h
#pragma once
// What each façade class says it covers of the engine assembly, for the check that holds the two in
// step: every member is named by its assembly method and taken by address, so its C++ signature
// gives the static flag, the parameter types and the result the check compares. A façade header
// lists its members under ORVEX_API_CHECK, which only the check's program defines, so game code
// never pays for the lists.
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Orvex {
struct ManagedArray;
struct ManagedEncoding;
struct ManagedException;
struct ManagedHashtable;
struct ManagedStackTrace;
struct ManagedString;
} // namespace Orvex

namespace OrvexEngine {

// A System.Type: the runtime type object a member takes, or that a generic member takes as its
// type argument.
struct SystemType {
    SystemType(Orvex::ManagedObject* type = nullptr) : object(type) {}
    Orvex::ManagedObject* object;
};
// The managed name of a type the façade passes or answers. Enumerations and value types of the
// façade add their own; a type with no name fails to compile rather than pass the check unseen.
template <typename T>
inline constexpr const char* kManagedName = nullptr;
// Any array class: the façade answers arrays untyped.
inline constexpr const char* kAnyArray = "[]";

template <>
inline constexpr const char* kManagedName<void> = "System.Void";
template <>
inline constexpr const char* kManagedName<bool> = "System.Boolean";
template <>
inline constexpr const char* kManagedName<uint8_t> = "System.Byte";
template <>
inline constexpr const char* kManagedName<char16_t> = "System.Char";
template <>
inline constexpr const char* kManagedName<int32_t> = "System.Int32";
template <>
inline constexpr const char* kManagedName<uint32_t> = "System.UInt32";
template <>
inline constexpr const char* kManagedName<int64_t> = "System.Int64";
template <>
inline constexpr const char* kManagedName<uint64_t> = "System.UInt64";
template <>
inline constexpr const char* kManagedName<float> = "System.Single";
template <>
inline constexpr const char* kManagedName<double> = "System.Double";
template <>
inline constexpr const char* kManagedName<String> = "System.String";
template <>
inline constexpr const char* kManagedName<Orvex::ManagedString*> = "System.String";
template <>
inline constexpr const char* kManagedName<Orvex::ManagedObject*> = "System.Object";
template <>
inline constexpr const char* kManagedName<Orvex::ManagedArray*> = kAnyArray;
template <>
inline constexpr const char* kManagedName<Orvex::ManagedEncoding*> = "System.Text.Encoding";
template <>
inline constexpr const char* kManagedName<Orvex::ManagedHashtable*> = "System.Collections.Hashtable";
template <>
inline constexpr const char* kManagedName<Orvex::ManagedException*> = "System.Exception";
template <>
inline constexpr const char* kManagedName<Orvex::ManagedStackTrace*> = "System.Diagnostics.StackTrace";
template <>
inline constexpr const char* kManagedName<SystemType> = "System.Type";
template <>
inline constexpr const char* kManagedName<Orvex::Vector2Layout> = "OrvexEngine.Vector2";
template <>
inline constexpr const char* kManagedName<Orvex::Vector3Layout> = "OrvexEngine.Vector3";
template <>
inline constexpr const char* kManagedName<Orvex::Vector4Layout> = "OrvexEngine.Vector4";
template <>
inline constexpr const char* kManagedName<Orvex::QuaternionLayout> = "OrvexEngine.Quaternion";
template <>
inline constexpr const char* kManagedName<Orvex::RectLayout> = "OrvexEngine.Rect";
template <>
inline constexpr const char* kManagedName<Orvex::Matrix4x4Layout> = "OrvexEngine.Matrix4x4";
template <>
inline constexpr const char* kManagedName<Orvex::BoundsLayout> = "OrvexEngine.Bounds";
template <>
inline constexpr const char* kManagedName<Orvex::ColorLayout> = "OrvexEngine.Color";
template <>
inline constexpr const char* kManagedName<Orvex::Color32Layout> = "OrvexEngine.Color32";

template <typename T>
std::string ManagedNameOf() {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (kManagedName<Plain> != nullptr)
        return kManagedName<Plain>;
    else if constexpr (requires { Plain::kClassName; })
        return std::string("OrvexEngine.") + Plain::kClassName;
    else
        static_assert(kManagedName<Plain> != nullptr, "a façade type needs its managed name");
}

// One façade member: the assembly method it stands for, and its signature as managed names (the
// result first). Trailing parameters the C++ member defaults also cover the shorter overloads.
struct ApiMember {
    const char* name;
    bool isStatic;
    int32_t defaulted;
    void (*describe)(std::vector<std::string>& types);

    constexpr ApiMember Defaulting(int32_t count) const { return {name, isStatic, count, describe}; }
};

template <typename Result, typename... Parameters>
void DescribeSignature(std::vector<std::string>& types) {
    types = {ManagedNameOf<Result>(), ManagedNameOf<Parameters>()...};
}

// A member taken by address; an overloaded one through Pick, getters and setters by their arity.
template <FixedName Name, typename Result, typename... Parameters>
constexpr ApiMember Method(Result (*)(Parameters...)) {
    return {Name.m_Text, true, 0, &DescribeSignature<Result, Parameters...>};
}
template <FixedName Name, typename Result, typename Class, typename... Parameters>
constexpr ApiMember Method(Result (Class::*)(Parameters...) const) {
    return {Name.m_Text, false, 0, &DescribeSignature<Result, Parameters...>};
}
template <FixedName Name, typename Result>
constexpr ApiMember Getter(Result (*getter)()) {
    return Method<Name>(getter);
}
template <FixedName Name, typename Result, typename Class>
constexpr ApiMember Getter(Result (Class::*getter)() const) {
    return Method<Name>(getter);
}
template <FixedName Name, typename Value>
constexpr ApiMember Setter(void (*setter)(Value)) {
    return Method<Name>(setter);
}
template <FixedName Name, typename Class, typename Value>
constexpr ApiMember Setter(void (Class::*setter)(Value) const) {
    return Method<Name>(setter);
}
template <typename Signature, typename Class>
constexpr auto Pick(Signature Class::*member) {
    return member;
}
template <typename Signature>
constexpr auto Pick(Signature* function) {
    return function;
}
// A member whose address says nothing of the assembly's signature (a template taking its type
// argument where the assembly takes a System.Type, an operator): that signature as a function type.
template <FixedName Name, typename Signature>
constexpr ApiMember Declared() {
    return Method<Name>(static_cast<Signature*>(nullptr));
}
template <FixedName Name, typename Signature, typename Class = SystemType>
requires std::is_function_v<Signature>
constexpr ApiMember DeclaredInstance() {
    return Method<Name>(static_cast<Signature Class::*>(nullptr));
}

// A façade class's members.
struct ApiClassMembers {
    const char* className;
    std::vector<ApiMember> members;
};

// Adds the list, which lives as long as the program, to those the check walks; answers true.
bool RegisterApiClass(const ApiClassMembers& members);
// Every façade class registered in this program, in registration order.
const std::vector<const ApiClassMembers*>& RegisteredApiClasses();

} // namespace OrvexEngine

// ORVEX_API_MEMBERS_OF names the lists by a tag of their own, for a class named with its namespace.
#ifdef ORVEX_API_CHECK
#define ORVEX_API_MEMBERS_OF(Tag, Class, ...)                                                                \
    namespace OrvexEngine {                                                                                  \
    inline const ApiClassMembers k##Tag##ApiMembers{Class::kClassName, {__VA_ARGS__}};                       \
    inline const bool k##Tag##ApiRegistered = RegisterApiClass(k##Tag##ApiMembers);                          \
    }
#else
#define ORVEX_API_MEMBERS_OF(Tag, Class, ...)
#endif
#define ORVEX_API_MEMBERS(Class, ...) ORVEX_API_MEMBERS_OF(Class, Class, __VA_ARGS__)
