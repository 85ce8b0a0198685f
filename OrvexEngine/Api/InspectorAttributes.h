// OrvexEngine/Api/InspectorAttributes.h
#pragma once
// The attributes that tell the editor how to show a game class and its fields, for compiled game
// code: markers, and those holding a text, a number or a pair of numbers as their constructors
// store them. They change nothing at run time.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/PlainObject.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Interop/AttributeMembers.h"

namespace OrvexEngine {

using PropertyAttribute = MarkerAttribute<"PropertyAttribute">;
using SelectionBaseAttribute = MarkerAttribute<"SelectionBaseAttribute">;
using TooltipAttribute = ValueAttribute<"TooltipAttribute", Orvex::ManagedString*>;
using ContextMenu = ValueAttribute<"ContextMenu", Orvex::ManagedString*>;
using FormerlySerializedAsAttribute =
    ValueAttribute<"Serialization.FormerlySerializedAsAttribute", Orvex::ManagedString*>;
using SpaceAttribute = ValueAttribute<"SpaceAttribute", float>;
using MultilineAttribute = ValueAttribute<"MultilineAttribute", int32_t>;
using RangeAttribute = PairAttribute<"RangeAttribute", float>;
using TextAreaAttribute = PairAttribute<"TextAreaAttribute", int32_t>;

// The menu path a game class is listed under, and its place there.
class AddComponentMenu : public PlainObject<AddComponentMenu, Orvex::AddComponentMenuMembers> {
public:
    static constexpr const char* kClassName = "AddComponentMenu";

    explicit AddComponentMenu(String menuName) { m_Object->Construct(menuName); }
    AddComponentMenu(String menuName, int32_t order) { m_Object->ConstructWithOrder(menuName, order); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(PropertyAttribute, DeclaredInstance<".ctor", void() const, PropertyAttribute>())
ORVEX_API_MEMBERS(SelectionBaseAttribute, DeclaredInstance<".ctor", void() const, SelectionBaseAttribute>())
ORVEX_API_MEMBERS(TooltipAttribute, DeclaredInstance<".ctor", void(String) const, TooltipAttribute>())
ORVEX_API_MEMBERS(ContextMenu, DeclaredInstance<".ctor", void(String) const, ContextMenu>())
ORVEX_API_MEMBERS(FormerlySerializedAsAttribute,
                  DeclaredInstance<".ctor", void(String) const, FormerlySerializedAsAttribute>())
ORVEX_API_MEMBERS(SpaceAttribute, DeclaredInstance<".ctor", void(float) const, SpaceAttribute>())
ORVEX_API_MEMBERS(MultilineAttribute, DeclaredInstance<".ctor", void(int32_t) const, MultilineAttribute>())
ORVEX_API_MEMBERS(RangeAttribute, DeclaredInstance<".ctor", void(float, float) const, RangeAttribute>())
ORVEX_API_MEMBERS(TextAreaAttribute,
                  DeclaredInstance<".ctor", void(int32_t, int32_t) const, TextAreaAttribute>())
ORVEX_API_MEMBERS(AddComponentMenu, DeclaredInstance<".ctor", void(String) const, AddComponentMenu>(),
                  DeclaredInstance<".ctor", void(String, int32_t) const, AddComponentMenu>())
