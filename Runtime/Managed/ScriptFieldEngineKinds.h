// Runtime/Managed/ScriptFieldEngineKinds.h
#pragma once
// The engine values scripts hold as managed wrappers (AnimationCurve, Gradient, RectOffset and
// GUIStyle): conversions between a wrapper and its native value, and their script field commands in
// every serializer pass. A wrapper's first field points at the native value its constructor made.
#include "Runtime/Managed/ScriptFieldPass.h"
#include "Runtime/Managed/ScriptingArrayConversion.h"

#include <cstdint>

namespace Orvex {

template <class T>
class AnimationCurveTpl;
using AnimationCurve = AnimationCurveTpl<float>;
class GradientNEW;
struct GUIStyle;
struct RectOffset;
class RemapPPtrTransfer;
struct ScriptingClass;
struct ScriptingObject;

// Both first give an empty slot a new wrapper of the class, its default constructor run. A wrapper
// without a native value (its constructor failed) is left alone.
template <class Native>
void WrapperToNative(ScriptingClass* wrapperClass, ScriptingObject** slot, Native& native);
template <class Native>
void NativeToWrapper(ScriptingClass* wrapperClass, const Native& native, ScriptingObject** slot);

// Null elements give default values and stay null.
void CopyScriptArrayToVector(ScriptingTempVector<AnimationCurve>& vector, const ManagedArrayView& view);
void CopyScriptArrayToVector(ScriptingTempVector<GradientNEW>& vector, const ManagedArrayView& view);
void CopyScriptArrayToVector(ScriptingTempVector<RectOffset>& vector, const ManagedArrayView& view);
void CopyScriptArrayToVector(ScriptingTempVector<GUIStyle>& vector, const ManagedArrayView& view);
// The view's array is replaced by a new one when its count differs; missing wrappers are created.
void CopyVectorToScriptArray(const ScriptingTempVector<AnimationCurve>& vector, ManagedArrayView& view,
                             ScriptingClass* elementClass);
void CopyVectorToScriptArray(const ScriptingTempVector<GradientNEW>& vector, ManagedArrayView& view,
                             ScriptingClass* elementClass);
void CopyVectorToScriptArray(const ScriptingTempVector<RectOffset>& vector, ManagedArrayView& view,
                             ScriptingClass* elementClass);
void CopyVectorToScriptArray(const ScriptingTempVector<GUIStyle>& vector, ManagedArrayView& view,
                             ScriptingClass* elementClass);

// One push of the meta flags (when not 0) around the references of every style, in order.
void RemapGUIStyleArrayReferences(RemapPPtrTransfer& transfer, ScriptingTempVector<GUIStyle>& styles,
                                  uint32_t metaFlags);

// Runs the managed style's parameterless InternalOnAfterDeserialize when its class has one; an
// exception is logged. Null does nothing.
void InvokeInternalOnAfterDeserialize(ScriptingObject* style);

// The single-field and array commands of the four kinds. Instantiated for BinaryTransferReader,
// BinaryTransferWriter and TypeTreeTransfer with every kind, and for RemapPPtrTransfer with GUIStyle,
// the one kind among them that holds references.
template <class TransferFunction, ScriptFieldKind kind>
void TransferEngineKindField(const SerializationCommandArgs& args, CommandRunState& state);
template <class TransferFunction, ScriptFieldKind kind>
void TransferEngineKindArray(const SerializationCommandArgs& args, CommandRunState& state);

} // namespace Orvex
