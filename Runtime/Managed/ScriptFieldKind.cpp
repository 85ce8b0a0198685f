// Runtime/Managed/ScriptFieldKind.cpp
#include "Runtime/Managed/ScriptFieldKind.h"

#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingWrappers.h"

#include <string>

namespace Orvex {
namespace {

// Turns a managed class and type code into one ScriptFieldKind, then uses that kind as an index
// into a pass's converter tables. FindKindConverter and FindArrayKindConverter share FindConverter
// and differ in the table and in whether they pass the field's own type or its element type.
// FindScriptFieldKind goes from the type code to exact engine classes, enums, wrapper classes and
// last object references, stopping at the first answer. Results come back through out parameters
// and the argument block's meta flags. The type names are indexed by the same enum, so its order
// binds them too.
constexpr int32_t kUnsupportedEnumLine = 190;
constexpr int32_t kBooleanMetaFlag = 0x100;

// Leaves kind unwritten when it returns false, so the caller can go on to the class lookups.
bool FindPrimitiveKind(int32_t typeCode, ScriptFieldKind& kind) {
    switch (typeCode) {
    case kManagedElementBoolean:
    case kManagedElementU1:
        kind = ScriptFieldKind::UInt8;
        return true;
    case kManagedElementChar:
    case kManagedElementU2:
        kind = ScriptFieldKind::UInt16;
        return true;
    case kManagedElementI1:
        kind = ScriptFieldKind::SInt8;
        return true;
    case kManagedElementI2:
        kind = ScriptFieldKind::SInt16;
        return true;
    case kManagedElementI4:
        kind = ScriptFieldKind::Int;
        return true;
    case kManagedElementU4:
        kind = ScriptFieldKind::UnsignedInt;
        return true;
    case kManagedElementI8:
        kind = ScriptFieldKind::SInt64;
        return true;
    case kManagedElementU8:
        kind = ScriptFieldKind::UInt64;
        return true;
    case kManagedElementR4:
        kind = ScriptFieldKind::Float;
        return true;
    case kManagedElementR8:
        kind = ScriptFieldKind::Double;
        return true;
    case kManagedElementString:
        kind = ScriptFieldKind::String;
        return true;
    default:
        return false;
    }
}

struct ClassKind {
    ScriptingClass* ScriptingCommonClasses::*klass;
    ScriptFieldKind kind;
};

using C = ScriptingCommonClasses;
// Entries are member pointers, so the table can be constant while the classes themselves are read
// from the ScriptingCommonClasses given to each lookup.
constexpr ClassKind kEngineValueKinds[] = {
    {&C::vector3, ScriptFieldKind::Vector3f},
    {&C::vector2, ScriptFieldKind::Vector2f},
    {&C::vector4, ScriptFieldKind::Vector4f},
    {&C::rect, ScriptFieldKind::Rectf},
    {&C::quaternion, ScriptFieldKind::Quaternionf},
    {&C::matrix4x4, ScriptFieldKind::Matrix4x4f},
    {&C::bounds, ScriptFieldKind::AABB},
    {&C::color, ScriptFieldKind::ColorRGBA},
    {&C::color32, ScriptFieldKind::ColorRGBA32},
    {&C::layerMask, ScriptFieldKind::BitField},
};
constexpr ClassKind kEngineWrapperKinds[] = {
    {&C::animationCurve, ScriptFieldKind::AnimationCurve},
    {&C::gradient, ScriptFieldKind::GradientNEW},
    {&C::rectOffset, ScriptFieldKind::RectOffset},
    {&C::guiStyle, ScriptFieldKind::GUIStyle},
};

// Matches by class identity, so a class derived from a listed one is not found here.
template <size_t Count>
bool FindClassKind(ScriptingClass* klass, const ScriptingCommonClasses& common,
                   const ClassKind (&table)[Count], ScriptFieldKind& kind) {
    for (const ClassKind& entry : table) {
        if (common.*entry.klass == klass) {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

// An enum over int becomes Int and one over byte becomes UInt8. One over short is reported and
// refused, although a plain short field is SInt16.
bool FindEnumKind(ScriptingClass* klass, ScriptingField* field, ScriptFieldKind& kind) {
    const int32_t baseCode = ScriptingTypeGetTypeCode(ScriptingClassGetEnumBaseType(klass));
    if (baseCode == kManagedElementI4 || baseCode == kManagedElementU1) {
        kind = baseCode == kManagedElementI4 ? ScriptFieldKind::Int : ScriptFieldKind::UInt8;
        return true;
    }
    std::string text;
    FormatUnsupportedEnumTypeMessage(text, field);
    ReportError(kUnsupportedEnumLine, text.c_str());
    return false;
}

SerializationCommandCallback
FindConverter(const SerializationCommandCallback (&converters)[kScriptFieldKindCount], ScriptingClass* klass,
              int32_t typeCode, SerializationCommandArgs& args, const ScriptingCommonClasses& common,
              bool& holdsReferences) {
    // Cleared before the lookup so that a field without a kind also leaves a defined value.
    holdsReferences = false;
    ScriptFieldKind kind;
    if (!FindScriptFieldKind(klass, typeCode, args.field, common, kind))
        return nullptr;
    // Boolean and U1 both become UInt8, so the kind alone no longer tells them apart. For arrays
    // this is the element's type code, so a bool array sets the flag as well.
    if (typeCode == kManagedElementBoolean)
        args.metaFlags |= kBooleanMetaFlag;
    holdsReferences = ScriptFieldKindHoldsReferences(kind);
    // Can be null even though a kind was found, as for an Int field in the remap pass.
    return converters[static_cast<size_t>(kind)];
}

} // namespace

bool FindScriptFieldKind(ScriptingClass* klass, int32_t typeCode, ScriptingField* field,
                         const ScriptingCommonClasses& common, ScriptFieldKind& kind) {
    // Comes before the null check, so primitives and strings resolve without a class.
    if (FindPrimitiveKind(typeCode, kind))
        return true;
    // Also keeps a null class from matching a common class that is itself null.
    if (klass == nullptr)
        return false;
    if (FindClassKind(klass, common, kEngineValueKinds, kind))
        return true;
    // Returns the enum result either way, so a refused enum is not tried against the later kinds.
    if (ScriptingClassIsEnum(klass))
        return FindEnumKind(klass, field, kind);
    if (FindClassKind(klass, common, kEngineWrapperKinds, kind))
        return true;
    // Unlike the tables, this accepts derived classes.
    if (typeCode == kManagedElementClass && common.object != nullptr &&
        ScriptingClassIsSubclassOf(klass, common.object)) {
        kind = ScriptFieldKind::ObjectReference;
        return true;
    }
    return false;
}

SerializationCommandCallback FindKindConverter(const ScriptFieldPass& pass, SerializationCommandArgs& args,
                                               const ScriptingCommonClasses& common, bool& holdsReferences) {
    return FindConverter(pass.fieldConverters, args.fieldClass, args.typeCode, args, common, holdsReferences);
}

SerializationCommandCallback FindArrayKindConverter(const ScriptFieldPass& pass,
                                                    SerializationCommandArgs& args,
                                                    const ScriptingCommonClasses& common,
                                                    bool& holdsReferences) {
    return FindConverter(pass.arrayConverters, args.elementClass, args.elementTypeCode, args, common,
                         holdsReferences);
}

bool ScriptFieldKindHoldsReferences(ScriptFieldKind kind) {
    return kind == ScriptFieldKind::GUIStyle || kind == ScriptFieldKind::ObjectReference;
}

const char* GetScriptFieldKindTypeName(ScriptFieldKind kind) {
    // Follows the enum's order: Int is 4 and gives "int". A new kind needs its name at the same
    // position, or later kinds get the wrong names.
    static constexpr const char* kTypeNames[kScriptFieldKindCount] = {
        "UInt8",          "UInt16",      "SInt8",      "SInt16",   "int",       "unsigned int", "SInt64",
        "UInt64",         "float",       "double",     "string",   "Vector3f",  "Vector2f",     "Vector4f",
        "Rectf",          "Quaternionf", "Matrix4x4f", "AABB",     "ColorRGBA", "ColorRGBA",    "BitField",
        "AnimationCurve", "GradientNEW", "RectOffset", "GUIStyle", nullptr,
    };
    return kTypeNames[static_cast<size_t>(kind)];
}

// Replaces what the buffer held. "Texture2D" gives "PPtr<$Texture2D>", and a null name gives
// "PPtr<$>".
void MakeScriptPPtrTypeName(const char* className, TempString& typeName) {
    typeName.assign("PPtr<$");
    typeName.append(className != nullptr ? className : "");
    typeName.push_back('>');
}

} // namespace Orvex
