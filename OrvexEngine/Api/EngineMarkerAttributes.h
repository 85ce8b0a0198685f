// OrvexEngine/Api/EngineMarkerAttributes.h
#pragma once
// The attributes the engine assembly marks its own members with (bodies bound natively, writable
// parameters, defaults and result types for the script compiler, documentation), for compiled game
// code as for scripts, though neither needs them.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/PlainObject.h"
#include "OrvexEngine/Api/String.h"

namespace OrvexEngine {

using WrapperlessIcall = MarkerAttribute<"WrapperlessIcall">;
using WritableAttribute = MarkerAttribute<"WritableAttribute">;
using AssemblyIsEditorAssembly = MarkerAttribute<"AssemblyIsEditorAssembly">;
using NotConvertedAttribute = MarkerAttribute<"NotConvertedAttribute">;
using NotRenamedAttribute = MarkerAttribute<"NotRenamedAttribute">;
using ExcludeFromDocsAttribute = MarkerAttribute<"Internal.ExcludeFromDocsAttribute">;

// The default of a parameter a shorter overload leaves out, as its text.
class DefaultValueAttribute : public PlainObject<DefaultValueAttribute, Orvex::DefaultValueMembers> {
public:
    static constexpr const char* kClassName = "Internal.DefaultValueAttribute";

    explicit DefaultValueAttribute(String value) { m_Object->Construct(value); }

    Orvex::ManagedObject* Value() const { return m_Object->GetValue(); }
    // Texts equal by their characters; another object only itself.
    bool Equals(Orvex::ManagedObject* other) const { return m_Object->Equals(other); }
    int32_t GetHashCode() const { return m_Object->GetHashCode(); }
};

// OrvexEngineInternal.TypeInferenceRules.
enum class TypeInferenceRules : int32_t {
    TypeReferencedByFirstArgument = 0,
    TypeReferencedBySecondArgument = 1,
    ArrayOfTypeReferencedByFirstArgument = 2,
    TypeOfFirstArgument = 3,
};
template <>
inline constexpr const char* kManagedName<TypeInferenceRules> = "OrvexEngineInternal.TypeInferenceRules";

// How the script compiler infers a generic member's result type.
class TypeInferenceRuleAttribute
    : public PlainObject<TypeInferenceRuleAttribute, Orvex::TypeInferenceRuleMembers> {
public:
    static constexpr const char* kClassName = "OrvexEngineInternal.TypeInferenceRuleAttribute";

    // A value with no name leaves no rule.
    explicit TypeInferenceRuleAttribute(TypeInferenceRules rule) {
        m_Object->ConstructFromRule(static_cast<int32_t>(rule));
    }
    explicit TypeInferenceRuleAttribute(String rule) { m_Object->ConstructFromText(rule); }

    Orvex::ManagedString* ToString() const { return m_Object->ToString(); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(WrapperlessIcall, DeclaredInstance<".ctor", void() const, WrapperlessIcall>())
ORVEX_API_MEMBERS(WritableAttribute, DeclaredInstance<".ctor", void() const, WritableAttribute>())
ORVEX_API_MEMBERS(AssemblyIsEditorAssembly,
                  DeclaredInstance<".ctor", void() const, AssemblyIsEditorAssembly>())
ORVEX_API_MEMBERS(NotConvertedAttribute, DeclaredInstance<".ctor", void() const, NotConvertedAttribute>())
ORVEX_API_MEMBERS(NotRenamedAttribute, DeclaredInstance<".ctor", void() const, NotRenamedAttribute>())
ORVEX_API_MEMBERS(ExcludeFromDocsAttribute,
                  DeclaredInstance<".ctor", void() const, ExcludeFromDocsAttribute>())
ORVEX_API_MEMBERS(DefaultValueAttribute,
                  DeclaredInstance<".ctor", void(String) const, DefaultValueAttribute>(),
                  Getter<"get_Value">(&DefaultValueAttribute::Value),
                  Method<"Equals">(&DefaultValueAttribute::Equals),
                  Method<"GetHashCode">(&DefaultValueAttribute::GetHashCode))
ORVEX_API_MEMBERS(TypeInferenceRuleAttribute,
                  DeclaredInstance<".ctor", void(TypeInferenceRules) const, TypeInferenceRuleAttribute>(),
                  DeclaredInstance<".ctor", void(String) const, TypeInferenceRuleAttribute>(),
                  Method<"ToString">(&TypeInferenceRuleAttribute::ToString))
