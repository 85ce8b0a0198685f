// Runtime/Managed/ScriptFieldTypeTreePass.cpp
// The type-tree pass over script fields: every command describes its field as the read and write
// passes store it. Values are never read, so every description is the same for any instance.
#include "Runtime/Managed/ArrayFieldAccessor.h"
#include "Runtime/Managed/ScriptFieldEngineKinds.h"
#include "Runtime/Managed/ScriptFieldKind.h"
#include "Runtime/Managed/ScriptFieldPass.h"
#include "Runtime/Managed/ScriptFieldTransfer.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace Orvex {
namespace {

using Kind = ScriptFieldKind;

constexpr uint32_t kVectorMetaFlag = 0x200000;
// The character array of a string, and the packed colour word.
constexpr uint32_t kStringArrayMetaFlags = 1;
constexpr uint32_t kPackedColorMetaFlags = 1;

TypeTreeTransfer& TransferOf(const CommandRunState& state) {
    return state.GetTransfer<TypeTreeTransfer>();
}

const void* FieldData(const SerializationCommandArgs& args, const ScriptDataTarget& target) {
    return target.m_Data != nullptr ? target.FieldAddress(static_cast<size_t>(args.offset)) : nullptr;
}

void Leaf(TypeTreeTransfer& transfer, const char* name, const char* typeName, int32_t byteSize,
          uint32_t metaFlags = 0) {
    transfer.BeginField(name, typeName, nullptr, metaFlags);
    transfer.GetActiveNode().m_ByteSize = byteSize;
    transfer.EndField();
}

void FloatLeaves(TypeTreeTransfer& transfer, std::initializer_list<const char*> names) {
    for (const char* name : names)
        Leaf(transfer, name, "float", 4);
}

void Vector3Node(TypeTreeTransfer& transfer, const char* name) {
    transfer.BeginField(name, "Vector3f", nullptr, kVectorMetaFlag);
    FloatLeaves(transfer, {"x", "y", "z"});
    transfer.EndField();
}

int32_t ScalarByteSize(Kind kind) {
    switch (kind) {
    case Kind::UInt8:
    case Kind::SInt8:
        return 1;
    case Kind::UInt16:
    case Kind::SInt16:
        return 2;
    case Kind::SInt64:
    case Kind::UInt64:
    case Kind::Double:
        return 8;
    default:
        return 4;
    }
}

constexpr bool IsScalar(Kind kind) {
    return kind <= Kind::Double;
}

// The 1- and 2-byte kinds that a field or an array is followed by an Align for.
constexpr bool IsSmallScalar(Kind kind) {
    return kind == Kind::UInt8 || kind == Kind::SInt8 || kind == Kind::UInt16 || kind == Kind::SInt16;
}

void DescribeComposite(TypeTreeTransfer& transfer, Kind kind) {
    switch (kind) {
    case Kind::Vector2f:
        FloatLeaves(transfer, {"x", "y"});
        break;
    case Kind::Vector3f:
        FloatLeaves(transfer, {"x", "y", "z"});
        break;
    case Kind::Vector4f:
    case Kind::Quaternionf:
        FloatLeaves(transfer, {"x", "y", "z", "w"});
        break;
    case Kind::Rectf:
        transfer.SetVersion(2);
        FloatLeaves(transfer, {"x", "y", "width", "height"});
        break;
    case Kind::Matrix4x4f:
        FloatLeaves(transfer, {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13", "e20", "e21", "e22",
                               "e23", "e30", "e31", "e32", "e33"});
        break;
    case Kind::AABB:
        Vector3Node(transfer, "m_Center");
        Vector3Node(transfer, "m_Extent");
        break;
    case Kind::ColorRGBA:
        FloatLeaves(transfer, {"r", "g", "b", "a"});
        break;
    case Kind::ColorRGBA32:
        transfer.SetVersion(2);
        Leaf(transfer, "rgba", "unsigned int", 4, kPackedColorMetaFlags);
        break;
    case Kind::BitField:
        transfer.SetVersion(2);
        Leaf(transfer, "m_Bits", "unsigned int", 4);
        break;
    case Kind::String:
        transfer.BeginArray("Array", "Array", nullptr, kStringArrayMetaFlags);
        Leaf(transfer, "data", "char", 1);
        transfer.EndArray();
        transfer.Align();
        break;
    case Kind::ObjectReference:
        transfer.TransferPPtr();
        break;
    default:
        break;
    }
}

constexpr bool HasVectorMetaFlag(Kind kind) {
    return kind == Kind::Vector2f || kind == Kind::Vector3f || kind == Kind::Vector4f ||
           kind == Kind::Quaternionf || kind == Kind::ColorRGBA;
}

// One value of the kind under the name; an object reference is named after its class.
void DescribeValue(TypeTreeTransfer& transfer, Kind kind, const char* name, const void* data,
                   uint32_t metaFlags, const char* className) {
    if (IsScalar(kind)) {
        transfer.BeginField(name, GetScriptFieldKindTypeName(kind), data, metaFlags);
        transfer.GetActiveNode().m_ByteSize = ScalarByteSize(kind);
        transfer.EndField();
        return;
    }
    TempString pptrName;
    const char* typeName = GetScriptFieldKindTypeName(kind);
    if (kind == Kind::ObjectReference) {
        MakeScriptPPtrTypeName(className, pptrName);
        typeName = pptrName.c_str();
    }
    transfer.BeginField(name, typeName, data,
                        HasVectorMetaFlag(kind) ? metaFlags | kVectorMetaFlag : metaFlags);
    DescribeComposite(transfer, kind);
    transfer.EndField();
}

template <Kind kind>
void DescribeField(const SerializationCommandArgs& args, CommandRunState& state) {
    TypeTreeTransfer& transfer = TransferOf(state);
    DescribeValue(transfer, kind, args.fieldName, FieldData(args, state.target),
                  static_cast<uint32_t>(args.metaFlags), args.typeName);
    if constexpr (IsSmallScalar(kind))
        transfer.Align();
}

template <Kind kind>
void DescribeArray(const SerializationCommandArgs& args, CommandRunState& state) {
    TypeTreeTransfer& transfer = TransferOf(state);
    transfer.BeginField(args.fieldName, "vector", FieldData(args, state.target),
                        static_cast<uint32_t>(args.metaFlags));
    transfer.BeginArray("Array", "Array", nullptr, 0);
    const char* elementName = args.elementClass != nullptr ? ScriptingClassGetName(args.elementClass) : "";
    DescribeValue(transfer, kind, "data", nullptr, 0, elementName);
    transfer.EndArray();
    if constexpr (kind == Kind::UInt8)
        transfer.Align();
    transfer.EndField();
    if constexpr (IsSmallScalar(kind))
        transfer.Align();
}

void DescribeNestedClass(const SerializationCommandArgs& args, CommandRunState& state) {
    CommandRange nested = TakeNestedCommands(args, *state.range);
    const ScriptDataTarget nestedTarget = NestedFieldTarget(args, state.target);
    TypeTreeTransfer& transfer = TransferOf(state);
    transfer.BeginField(args.fieldName, args.typeName, FieldData(args, state.target),
                        static_cast<uint32_t>(args.metaFlags));
    RunCommandRange(nested, state.transfer, nestedTarget);
    transfer.EndField();
}

// The element commands follow the array command; they are described once, over no instance.
void DescribeNestedClassArray(const SerializationCommandArgs& args, CommandRunState& state) {
    CommandRange elements = TakeNestedCommands(args, *state.range);
    TypeTreeTransfer& transfer = TransferOf(state);
    transfer.BeginField(args.fieldName, args.elementClassName, FieldData(args, state.target),
                        static_cast<uint32_t>(args.metaFlags));
    transfer.BeginArray("Array", "Array", nullptr, 0);
    transfer.BeginField("data", "Generic Managed", nullptr, 0);
    RunCommandRange(elements, state.transfer, ScriptDataTarget{1, nullptr, nullptr});
    transfer.EndField();
    transfer.EndArray();
    transfer.EndField();
}

void DescribeArrayCommand(const SerializationCommandArgs& args, CommandRunState& state) {
    ManagedArrayView view;
    if (state.target.m_Data != nullptr)
        view = ArrayFieldAccessor(state.target, args.field).GetArray();
    state.arrayView = &view;
    args.elementConverter(args, state);
    state.arrayView = nullptr;
}

// Callback commands stay in the list; describing a type never runs script code.
void SkipSerializationCallback(const SerializationCommandArgs&, CommandRunState&) {}

constexpr bool IsEngineKind(Kind kind) {
    return kind == Kind::AnimationCurve || kind == Kind::GradientNEW || kind == Kind::RectOffset ||
           kind == Kind::GUIStyle;
}

template <size_t index>
void SetKind(ScriptFieldPass& pass) {
    constexpr Kind kind = static_cast<Kind>(index);
    if constexpr (IsEngineKind(kind)) {
        pass.fieldConverters[index] = &TransferEngineKindField<TypeTreeTransfer, kind>;
        pass.arrayConverters[index] = &TransferEngineKindArray<TypeTreeTransfer, kind>;
    } else {
        pass.fieldConverters[index] = &DescribeField<kind>;
        pass.arrayConverters[index] = &DescribeArray<kind>;
    }
}

template <size_t... indices>
void SetKinds(ScriptFieldPass& pass, std::index_sequence<indices...>) {
    (SetKind<indices>(pass), ...);
}

ScriptFieldPass MakeTypeTreePass() {
    ScriptFieldPass pass;
    pass.key = kTypeTreePassKey;
    SetKinds(pass, std::make_index_sequence<kScriptFieldKindCount>{});
    pass.nestedClass = &DescribeNestedClass;
    pass.nestedClassArray = &DescribeNestedClassArray;
    pass.arrayCommand = &DescribeArrayCommand;
    pass.serializationCallback = &SkipSerializationCallback;
    return pass;
}

} // namespace

template <>
const ScriptFieldPass& GetScriptFieldPass<TypeTreeTransfer>() {
    static const ScriptFieldPass kPass = MakeTypeTreePass();
    return kPass;
}

} // namespace Orvex
