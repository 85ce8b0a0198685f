// Runtime/Managed/ScriptFieldPass.h
#pragma once
// The kinds a script field is stored as, and the table of callbacks through which each serializer
// pass handles them. The class walk is shared by all passes; a pass differs only by its table.
#include "Runtime/Managed/SerializationCommand.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

// Enums share Int and UInt8; booleans share UInt8, chars UInt16.
enum class ScriptFieldKind : uint8_t {
    UInt8,
    UInt16,
    SInt8,
    SInt16,
    Int,
    UnsignedInt,
    SInt64,
    UInt64,
    Float,
    Double,
    String,
    Vector3f,
    Vector2f,
    Vector4f,
    Rectf,
    Quaternionf,
    Matrix4x4f,
    AABB,
    ColorRGBA,
    ColorRGBA32,
    BitField,
    AnimationCurve,
    GradientNEW,
    RectOffset,
    GUIStyle,
    ObjectReference,
};

constexpr size_t kScriptFieldKindCount = static_cast<size_t>(ScriptFieldKind::ObjectReference) + 1;

struct ScriptFieldPass {
    SerializationPassKey key;
    // Indexed by ScriptFieldKind. A null entry is a kind this pass never lists (the remap pass's
    // kinds without references).
    SerializationCommandCallback fieldConverters[kScriptFieldKindCount] = {};
    SerializationCommandCallback arrayConverters[kScriptFieldKindCount] = {};
    // The header command of a nested class, followed by the nested class's commands.
    SerializationCommandCallback nestedClass = nullptr;
    // The element converter of an array or list of nested classes.
    SerializationCommandCallback nestedClassArray = nullptr;
    // The callback of every array and list command; it calls the element converter.
    SerializationCommandCallback arrayCommand = nullptr;
    // Runs OnBeforeSerialize or OnAfterDeserialize when this pass invokes that callback.
    SerializationCommandCallback serializationCallback = nullptr;
};

class BinaryTransferReader;
class BinaryTransferWriter;
class RemapPPtrTransfer;
class TypeTreeTransfer;

// Each pass defines its table beside its converters; the specializations are declared here so no
// caller instantiates the undefined primary template in their place.
template <class TransferFunction>
const ScriptFieldPass& GetScriptFieldPass();
template <>
const ScriptFieldPass& GetScriptFieldPass<BinaryTransferReader>();
template <>
const ScriptFieldPass& GetScriptFieldPass<BinaryTransferWriter>();
template <>
const ScriptFieldPass& GetScriptFieldPass<RemapPPtrTransfer>();
template <>
const ScriptFieldPass& GetScriptFieldPass<TypeTreeTransfer>();

} // namespace Orvex
