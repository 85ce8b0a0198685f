// Runtime/Managed/ScriptFieldEngineKinds.cpp
#include "Runtime/Managed/ScriptFieldEngineKinds.h"

#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/RectOffset.h"
#include "Runtime/Managed/ScriptFieldElementReaders.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <cstddef>
#include <type_traits>

namespace Orvex {
namespace {

// The native value of each kind, with the fewest bytes one stored value takes (pads left out), which
// bounds a stored element count.
template <ScriptFieldKind kind>
struct EngineKindNative;
template <>
struct EngineKindNative<ScriptFieldKind::AnimationCurve> {
    using Type = AnimationCurve;
    // The key count and both wrap modes.
    static constexpr size_t kMinimumStoredBytes = 12;
};
// Eight 4-byte keys take 32 bytes, sixteen 2-byte times another 32 and the two counts 2, which
// makes 66.
template <>
struct EngineKindNative<ScriptFieldKind::GradientNEW> {
    using Type = GradientNEW;
    // Eight packed keys, sixteen 16-bit times and two 8-bit counts.
    static constexpr size_t kMinimumStoredBytes = 66;
};
template <>
struct EngineKindNative<ScriptFieldKind::RectOffset> {
    using Type = RectOffset;
    static constexpr size_t kMinimumStoredBytes = 16;
};
template <>
struct EngineKindNative<ScriptFieldKind::GUIStyle> {
    using Type = GUIStyle;
    // An empty name, eight states, four offsets, the font and the settings.
    static constexpr size_t kMinimumStoredBytes = 308;
};

constexpr int32_t kInstanceParameterlessMethods = 1 | 4;

// Null for a missing wrapper, or one whose constructor made no value.
template <class Native>
Native* NativeOf(ScriptingObject* wrapper) {
    if (wrapper == nullptr)
        return nullptr;
    // The wrapper's first field, right after the object header, holds the pointer to its native
    // value. The value stays the wrapper's, so callers copy through the pointer and do not keep
    // it.
    return *reinterpret_cast<Native**>(reinterpret_cast<char*>(wrapper) + kManagedObjectHeaderSize);
}

// Fills an empty slot with a newly constructed wrapper, so even a pass that only reads the
// script's value can change a null field. The constructor may still leave no native value, which
// is why callers test NativeOf's result.
ScriptingObject* EnsureWrapper(ScriptingClass* wrapperClass, ScriptingObject** slot) {
    if (*slot == nullptr) {
        ScriptingObject* wrapper = ScriptingObjectNew(wrapperClass);
        ScriptingObjectInvokeConstructorLogged(wrapper);
        ScriptingObjectStore(slot, wrapper);
    }
    return *slot;
}

// Null when the target holds no data (a type-tree walk over a class alone).
ScriptingObject** FieldSlot(const SerializationCommandArgs& args, const CommandRunState& state) {
    if (state.target.m_Data == nullptr)
        return nullptr;
    return static_cast<ScriptingObject**>(state.target.FieldAddress(static_cast<size_t>(args.offset)));
}

// The elements are references to wrappers, one machine word each, not the native values
// themselves.
ScriptingObject** ElementSlot(ScriptingArray* array, int32_t index) {
    return static_cast<ScriptingObject**>(ScriptingArrayWordAddress(array, static_cast<size_t>(index)));
}

// Clearing before the resize makes each element start as a default value. A null wrapper therefore
// gives a default at its own index, and later elements do not shift. Unlike WrapperToNative, this
// creates no wrappers in the array.
template <class Native>
void CopyWrappersToVector(ScriptingTempVector<Native>& vector, const ManagedArrayView& view) {
    vector.clear();
    vector.resize(ScriptArrayViewElementCount(view));
    for (size_t i = 0; i < vector.size(); ++i) {
        if (const Native* native = NativeOf<Native>(*ElementSlot(view.array, static_cast<int32_t>(i))))
            vector[i] = *native;
    }
}

// With an equal count the array and its wrappers are reused, so a script that holds one of them
// sees the new value. Otherwise the view gets a new array: three values for an array of two make a
// new array of three, each with a new wrapper. The view is passed by reference so that the caller
// sees the replacement.
template <class Native>
void CopyVectorToWrappers(const ScriptingTempVector<Native>& vector, ManagedArrayView& view,
                          ScriptingClass* elementClass) {
    const int32_t count = static_cast<int32_t>(vector.size());
    if (view.count != count)
        view = ManagedArrayView{ScriptingArrayNew(elementClass, count), count};
    // A view with count 0 and no array stays that way when there are no values to copy.
    if (view.array == nullptr)
        return;
    for (int32_t i = 0; i < count; ++i)
        NativeToWrapper(elementClass, vector[static_cast<size_t>(i)], ElementSlot(view.array, i));
}

// A failure this read caused (a count inside a value that cannot fit) leaves the field as it was.
bool ReadFailedHere(const BinaryTransferReader& reader, bool failedBefore) {
    // A reader that had already failed before this value gives false here, so only a new failure
    // holds back the store.
    return !failedBefore && reader.HasFailed();
}

// Null elements need no test here, as the call for a single style returns on null.
void InvokeInternalOnAfterDeserializeOnElements(const ManagedArrayView& view) {
    const int32_t count = static_cast<int32_t>(ScriptArrayViewElementCount(view));
    for (int32_t i = 0; i < count; ++i)
        InvokeInternalOnAfterDeserialize(*ElementSlot(view.array, i));
}

} // namespace

// Leaves the native value as it was when the wrapper has none, so callers pass in a default to
// fall back on.
template <class Native>
void WrapperToNative(ScriptingClass* wrapperClass, ScriptingObject** slot, Native& native) {
    if (const Native* value = NativeOf<Native>(EnsureWrapper(wrapperClass, slot)))
        native = *value;
}

template <class Native>
void NativeToWrapper(ScriptingClass* wrapperClass, const Native& native, ScriptingObject** slot) {
    if (Native* value = NativeOf<Native>(EnsureWrapper(wrapperClass, slot)))
        *value = native;
}

// The templates are defined in this source file, so other sources can link only to the types
// instantiated here. The two copy functions are overloads chosen by the vector's element type, and
// a further engine kind needs its own line below.
#define ORVEX_ENGINE_KIND_ARRAY_COPIES(Native)                                                               \
    template void WrapperToNative(ScriptingClass*, ScriptingObject**, Native&);                              \
    template void NativeToWrapper(ScriptingClass*, const Native&, ScriptingObject**);                        \
    void CopyScriptArrayToVector(ScriptingTempVector<Native>& vector, const ManagedArrayView& view) {        \
        CopyWrappersToVector(vector, view);                                                                  \
    }                                                                                                        \
    void CopyVectorToScriptArray(const ScriptingTempVector<Native>& vector, ManagedArrayView& view,          \
                                 ScriptingClass* elementClass) {                                             \
        CopyVectorToWrappers(vector, view, elementClass);                                                    \
    }

ORVEX_ENGINE_KIND_ARRAY_COPIES(AnimationCurve)
ORVEX_ENGINE_KIND_ARRAY_COPIES(GradientNEW)
ORVEX_ENGINE_KIND_ARRAY_COPIES(RectOffset)
ORVEX_ENGINE_KIND_ARRAY_COPIES(GUIStyle)

#undef ORVEX_ENGINE_KIND_ARRAY_COPIES

void RemapGUIStyleArrayReferences(RemapPPtrTransfer& transfer, ScriptingTempVector<GUIStyle>& styles,
                                  uint32_t metaFlags) {
    // The flags are pushed once around the whole array, and each style is then remapped with
    // kMetaNone. The pop has the same condition as the push, which keeps the two balanced.
    if (metaFlags != kMetaNone)
        transfer.PushMetaFlag(metaFlags);
    for (GUIStyle& style : styles)
        RemapGUIStyleReferences(transfer, style, kMetaNone);
    if (metaFlags != kMetaNone)
        transfer.PopMetaFlag();
}

void InvokeInternalOnAfterDeserialize(ScriptingObject* style) {
    if (style == nullptr)
        return;
    // The method is looked up by name on the style's own class; if it is not found, the style is
    // left as it is.
    ScriptingMethod* method = FindMethod(ScriptingObjectGetClass(style), "InternalOnAfterDeserialize",
                                         kInstanceParameterlessMethods);
    if (method == nullptr)
        return;
    ScriptingInvocationNoArgs invocation(method);
    invocation.SetObject(style);
    invocation.InvokeDefault();
}

// One branch is compiled per transfer type, and a local native value stands between the script's
// wrapper and the transfer. Reading goes transfer, local, wrapper; writing goes the other way;
// remapping copies out, changes the local and copies it back.
template <class TransferFunction, ScriptFieldKind kind>
void TransferEngineKindField(const SerializationCommandArgs& args, CommandRunState& state) {
    using Native = typename EngineKindNative<kind>::Type;
    constexpr bool kIsStyle = kind == ScriptFieldKind::GUIStyle;
    TransferFunction& transfer = state.GetTransfer<TransferFunction>();
    const uint32_t metaFlags = static_cast<uint32_t>(args.metaFlags);
    ScriptingObject** slot = FieldSlot(args, state);
    // The type tree describes a default value, never the script's.
    Native value;
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>) {
        transfer.Transfer(value, args.fieldName, metaFlags);
    } else if constexpr (std::is_same_v<TransferFunction, BinaryTransferReader>) {
        // Taken before the transfer, because afterwards an old failure could not be told from a
        // new one.
        const bool failedBefore = transfer.HasFailed();
        transfer.Transfer(value, args.fieldName);
        // The slot is tested only after the transfer, so the value's bytes are consumed even when
        // there is no data to store them in.
        if (slot == nullptr || ReadFailedHere(transfer, failedBefore))
            return;
        NativeToWrapper(args.fieldClass, value, slot);
        // Runs after the copy, so the method finds the new native value in the wrapper; the slot
        // has been filled by then.
        if constexpr (kIsStyle)
            InvokeInternalOnAfterDeserialize(*slot);
    } else if constexpr (std::is_same_v<TransferFunction, BinaryTransferWriter>) {
        // Without data the default value is written, so the field still takes its place in the
        // stream.
        if (slot != nullptr)
            WrapperToNative(args.fieldClass, slot, value);
        transfer.Transfer(value, args.fieldName);
    } else {
        static_assert(kIsStyle, "the remap pass lists only the engine kind that holds references");
        if (slot == nullptr)
            return;
        WrapperToNative(args.fieldClass, slot, value);
        RemapGUIStyleReferences(transfer, value, metaFlags);
        // The remap changed only the local copy; without this store the wrapper would keep its old
        // references.
        NativeToWrapper(args.fieldClass, value, slot);
        InvokeInternalOnAfterDeserialize(*slot);
    }
}

// Works like the single-field version, but on a temporary vector and the array view in the run
// state. The type-tree branch passes an empty vector and does not touch the view.
template <class TransferFunction, ScriptFieldKind kind>
void TransferEngineKindArray(const SerializationCommandArgs& args, CommandRunState& state) {
    using Native = typename EngineKindNative<kind>::Type;
    constexpr bool kIsStyle = kind == ScriptFieldKind::GUIStyle;
    TransferFunction& transfer = state.GetTransfer<TransferFunction>();
    const uint32_t metaFlags = static_cast<uint32_t>(args.metaFlags);
    ScriptingTempVector<Native> values;
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>) {
        transfer.Transfer(values, args.fieldName, metaFlags);
    } else if constexpr (std::is_same_v<TransferFunction, BinaryTransferReader>) {
        const auto readElement = [](BinaryTransferReader& reader, Native& element) {
            reader.Transfer(element, "data");
        };
        // A corrupt count keeps the field's array.
        const bool failedBefore = transfer.HasFailed();
        // The minimum size bounds the count before anything is allocated: with 1000 bytes left,
        // three styles (924 bytes) can pass but four (1232) cannot. The second test catches a
        // failure inside an element, after a count that was accepted.
        if (!ReadElementVector(transfer, values, EngineKindNative<kind>::kMinimumStoredBytes, readElement) ||
            ReadFailedHere(transfer, failedBefore))
            return;
        CopyVectorToScriptArray(values, *state.arrayView, args.elementClass);
        // Uses the view as the copy left it, which may now hold a new array.
        if constexpr (kIsStyle)
            InvokeInternalOnAfterDeserializeOnElements(*state.arrayView);
    } else if constexpr (std::is_same_v<TransferFunction, BinaryTransferWriter>) {
        // A null element is written as a default value, so the stored count matches the array's.
        CopyScriptArrayToVector(values, *state.arrayView);
        transfer.Transfer(values, args.fieldName);
    } else {
        static_assert(kIsStyle, "the remap pass lists only the engine kind that holds references");
        CopyScriptArrayToVector(values, *state.arrayView);
        RemapGUIStyleArrayReferences(transfer, values, metaFlags);
        // Puts the remapped copies back, and gives a wrapper to each element that was null.
        CopyVectorToScriptArray(values, *state.arrayView, args.elementClass);
        InvokeInternalOnAfterDeserializeOnElements(*state.arrayView);
    }
}

// Other sources see only the instantiations listed here, so a new transfer type or engine kind
// must be added below as well. RemapPPtrTransfer is paired with GUIStyle alone, since another kind
// would trip the static_assert in its branch.
#define ORVEX_ENGINE_KIND_COMMANDS(TransferFunction, kind)                                                   \
    template void TransferEngineKindField<TransferFunction, kind>(const SerializationCommandArgs&,           \
                                                                  CommandRunState&);                         \
    template void TransferEngineKindArray<TransferFunction, kind>(const SerializationCommandArgs&,           \
                                                                  CommandRunState&);
#define ORVEX_ENGINE_KIND_COMMANDS_OF_PASS(TransferFunction)                                                 \
    ORVEX_ENGINE_KIND_COMMANDS(TransferFunction, ScriptFieldKind::AnimationCurve)                            \
    ORVEX_ENGINE_KIND_COMMANDS(TransferFunction, ScriptFieldKind::GradientNEW)                               \
    ORVEX_ENGINE_KIND_COMMANDS(TransferFunction, ScriptFieldKind::RectOffset)                                \
    ORVEX_ENGINE_KIND_COMMANDS(TransferFunction, ScriptFieldKind::GUIStyle)

ORVEX_ENGINE_KIND_COMMANDS_OF_PASS(BinaryTransferReader)
ORVEX_ENGINE_KIND_COMMANDS_OF_PASS(BinaryTransferWriter)
ORVEX_ENGINE_KIND_COMMANDS_OF_PASS(TypeTreeTransfer)
ORVEX_ENGINE_KIND_COMMANDS(RemapPPtrTransfer, ScriptFieldKind::GUIStyle)

#undef ORVEX_ENGINE_KIND_COMMANDS_OF_PASS
#undef ORVEX_ENGINE_KIND_COMMANDS

} // namespace Orvex
