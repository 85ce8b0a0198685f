// Runtime/Managed/ScriptFieldBinaryPass.h
#pragma once
// What the binary read and write passes of script fields share: the stored form of plain values,
// the kinds each pass fills its callback table with, and the commands that move no bytes.
#include "Runtime/Managed/ScriptFieldEngineKinds.h"
#include "Runtime/Managed/ScriptFieldPass.h"
#include "Runtime/Managed/ScriptFieldTransfer.h"
#include "Runtime/Managed/ScriptingInvocation.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

// A value whose managed and stored forms are the same bytes.
template <size_t width>
struct StoredValue {
    uint8_t bytes[width];
};

inline void* CommandFieldAddress(const SerializationCommandArgs& args, const CommandRunState& state) {
    return state.target.FieldAddress(static_cast<size_t>(args.offset));
}

// The 1- and 2-byte kinds pad after a value, or after an array's last element.
template <size_t width, class TransferFunction>
void PadShortValue(TransferFunction& transfer) {
    if constexpr (width < 4)
        transfer.Align();
}

inline void SetKindConverters(ScriptFieldPass& pass, ScriptFieldKind kind, SerializationCommandCallback field,
                              SerializationCommandCallback array) {
    pass.fieldConverters[static_cast<size_t>(kind)] = field;
    pass.arrayConverters[static_cast<size_t>(kind)] = array;
}

// Every kind stored as the bytes it has in memory, by width; Value<width>::Field and
// Value<width>::Array are the pass's converters of a single value and of an array.
template <template <size_t> class Value>
void SetPlainValueKinds(ScriptFieldPass& pass) {
    struct Plain {
        ScriptFieldKind kind;
        SerializationCommandCallback field;
        SerializationCommandCallback array;
    };
    const Plain kinds[] = {
        {ScriptFieldKind::UInt8, &Value<1>::Field, &Value<1>::Array},
        {ScriptFieldKind::UInt16, &Value<2>::Field, &Value<2>::Array},
        {ScriptFieldKind::SInt8, &Value<1>::Field, &Value<1>::Array},
        {ScriptFieldKind::SInt16, &Value<2>::Field, &Value<2>::Array},
        {ScriptFieldKind::Int, &Value<4>::Field, &Value<4>::Array},
        {ScriptFieldKind::UnsignedInt, &Value<4>::Field, &Value<4>::Array},
        {ScriptFieldKind::SInt64, &Value<8>::Field, &Value<8>::Array},
        {ScriptFieldKind::UInt64, &Value<8>::Field, &Value<8>::Array},
        {ScriptFieldKind::Float, &Value<4>::Field, &Value<4>::Array},
        {ScriptFieldKind::Double, &Value<8>::Field, &Value<8>::Array},
        {ScriptFieldKind::Vector3f, &Value<12>::Field, &Value<12>::Array},
        {ScriptFieldKind::Vector2f, &Value<8>::Field, &Value<8>::Array},
        {ScriptFieldKind::Vector4f, &Value<16>::Field, &Value<16>::Array},
        {ScriptFieldKind::Rectf, &Value<16>::Field, &Value<16>::Array},
        {ScriptFieldKind::Quaternionf, &Value<16>::Field, &Value<16>::Array},
        {ScriptFieldKind::AABB, &Value<24>::Field, &Value<24>::Array},
        {ScriptFieldKind::ColorRGBA, &Value<16>::Field, &Value<16>::Array},
        {ScriptFieldKind::ColorRGBA32, &Value<4>::Field, &Value<4>::Array},
        {ScriptFieldKind::BitField, &Value<4>::Field, &Value<4>::Array},
    };
    for (const Plain& plain : kinds)
        SetKindConverters(pass, plain.kind, plain.field, plain.array);
}

template <class TransferFunction>
void SetEngineValueKinds(ScriptFieldPass& pass) {
    using Kind = ScriptFieldKind;
    SetKindConverters(pass, Kind::AnimationCurve,
                      &TransferEngineKindField<TransferFunction, Kind::AnimationCurve>,
                      &TransferEngineKindArray<TransferFunction, Kind::AnimationCurve>);
    SetKindConverters(pass, Kind::GradientNEW, &TransferEngineKindField<TransferFunction, Kind::GradientNEW>,
                      &TransferEngineKindArray<TransferFunction, Kind::GradientNEW>);
    SetKindConverters(pass, Kind::RectOffset, &TransferEngineKindField<TransferFunction, Kind::RectOffset>,
                      &TransferEngineKindArray<TransferFunction, Kind::RectOffset>);
    SetKindConverters(pass, Kind::GUIStyle, &TransferEngineKindField<TransferFunction, Kind::GUIStyle>,
                      &TransferEngineKindArray<TransferFunction, Kind::GUIStyle>);
}

// A nested class has no bytes of its own in either pass: its fields follow inline.
inline void TransferNestedClassInline(const SerializationCommandArgs& args, CommandRunState& state) {
    CommandRange nested = TakeNestedCommands(args, *state.range);
    RunCommandRange(nested, state.transfer, NestedFieldTarget(args, state.target));
}

// Runs a serialization callback on the target, a managed object or inline value data; an exception
// is logged, never passed on.
inline void InvokeSerializationCallback(ScriptingMethod* method, const ScriptDataTarget& target) {
    if (target.m_Data == nullptr)
        return;
    ScriptingInvocationNoArgs invocation(method);
    invocation.SetStructData(target.m_Data, target.m_HasObjectHeader != 0);
    invocation.InvokeDefault();
}

} // namespace Orvex
