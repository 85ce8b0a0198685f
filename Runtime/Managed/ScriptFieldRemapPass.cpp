// Runtime/Managed/ScriptFieldRemapPass.cpp
// The reference remap pass over a script's fields. Its lists hold only fields that can hold object
// references; every reference met is handed to the pass's functor and then re-set to the object of
// the resulting ID, so a reference to an object that no longer exists reads back as null.
#include "Runtime/Managed/ArrayFieldAccessor.h"
#include "Runtime/Managed/ScriptFieldCommandBuilder.h"
#include "Runtime/Managed/ScriptFieldEngineKinds.h"
#include "Runtime/Managed/ScriptFieldPass.h"
#include "Runtime/Managed/ScriptFieldTransfer.h"
#include "Runtime/Managed/ScriptingArrayConversion.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {
namespace {

RemapPPtrTransfer& RemapOf(const CommandRunState& state) {
    return state.GetTransfer<RemapPPtrTransfer>();
}

// The meta flags of a field stay stacked while its references are remapped.
class ScopedMetaFlags {
public:
    ScopedMetaFlags(RemapPPtrTransfer& transfer, int32_t metaFlags)
        : m_Transfer(transfer), m_Pushed(metaFlags != 0) {
        if (m_Pushed)
            m_Transfer.PushMetaFlag(static_cast<uint32_t>(metaFlags));
    }
    ~ScopedMetaFlags() {
        if (m_Pushed)
            m_Transfer.PopMetaFlag();
    }
    ScopedMetaFlags(const ScopedMetaFlags&) = delete;
    ScopedMetaFlags& operator=(const ScopedMetaFlags&) = delete;

private:
    RemapPPtrTransfer& m_Transfer;
    bool m_Pushed;
};

void RemapUnderCurrentFlags(RemapPPtrTransfer& transfer, int32_t& instanceID) {
    const int32_t answer = transfer.TransferPPtr(instanceID);
    if (transfer.IsReadingReferences())
        instanceID = answer;
}

void RemapInstanceID(RemapPPtrTransfer& transfer, int32_t& instanceID, int32_t metaFlags) {
    ScopedMetaFlags scope(transfer, metaFlags);
    RemapUnderCurrentFlags(transfer, instanceID);
}

void RemapInstanceIDs(RemapPPtrTransfer& transfer, ScriptingTempVector<int32_t>& instanceIDs,
                      int32_t metaFlags) {
    ScopedMetaFlags scope(transfer, metaFlags);
    for (int32_t& instanceID : instanceIDs)
        RemapUnderCurrentFlags(transfer, instanceID);
}

void SkipField(const SerializationCommandArgs&, CommandRunState&) {}

void RemapObjectReference(const SerializationCommandArgs& args, CommandRunState& state) {
    if (state.target.m_Data == nullptr)
        return;
    RemapPPtrTransfer& transfer = RemapOf(state);
    auto** slot = static_cast<ScriptingObject**>(state.target.FieldAddress(static_cast<size_t>(args.offset)));
    int32_t instanceID = ScriptingObjectGetInstanceID(*slot);
    RemapInstanceID(transfer, instanceID, args.metaFlags);
    ScriptingObject* object = ScriptingObjectForInstanceID(instanceID, transfer.GetFlags());
    // The functor may answer any object; one the field's type cannot hold is not stored into it.
    if (object != nullptr && !ScriptingClassIsSubclassOf(ScriptingObjectGetClass(object), args.fieldClass))
        object = nullptr;
    ScriptingObjectStore(slot, object);
}

void RemapObjectReferenceArray(const SerializationCommandArgs& args, CommandRunState& state) {
    RemapPPtrTransfer& transfer = RemapOf(state);
    ScriptingTempVector<int32_t> instanceIDs;
    CopyScriptArrayToInstanceIDVector(instanceIDs, *state.arrayView);
    RemapInstanceIDs(transfer, instanceIDs, args.metaFlags);
    CopyInstanceIDVectorToScriptArray(instanceIDs, *state.arrayView, args.elementClass, transfer.GetFlags());
}

void RunCommandRangeWithMetaFlags(RemapPPtrTransfer& transfer, CommandRange& range,
                                  const ScriptDataTarget& target, int32_t metaFlags) {
    ScopedMetaFlags scope(transfer, metaFlags);
    RunCommandRange(range, &transfer, target);
}

void RemapNestedClass(const SerializationCommandArgs& args, CommandRunState& state) {
    CommandRange nested = TakeNestedCommands(args, *state.range);
    RunCommandRangeWithMetaFlags(RemapOf(state), nested, NestedFieldTarget(args, state.target),
                                 args.metaFlags);
}

void RemapNestedClassArray(const SerializationCommandArgs& args, CommandRunState& state) {
    RemapPPtrTransfer& transfer = RemapOf(state);
    CommandRange elements = TakeNestedCommands(args, *state.range);
    const ManagedArrayView& view = *state.arrayView;
    const int32_t count = static_cast<int32_t>(ScriptArrayViewElementCount(view));
    ScopedMetaFlags scope(transfer, args.metaFlags);
    ArrayElementTarget elementTarget(view.array, args.elementClass, elements);
    for (int32_t i = 0; i < count; ++i)
        RunCommandRange(elements, &transfer, elementTarget(i));
}

// A missing array is remapped as an empty one, which the field receives only when the pass writes
// references back.
void RemapArrayCommand(const SerializationCommandArgs& args, CommandRunState& state) {
    RemapPPtrTransfer& transfer = RemapOf(state);
    const bool hasData = state.target.m_Data != nullptr;
    ArrayFieldAccessor accessor(state.target, args.field);
    ManagedArrayView view;
    if (hasData)
        view = accessor.GetArray();
    if (view.count == -1)
        view = ManagedArrayView{ScriptingArrayNew(args.elementClass, 0), 0};
    CommandRunState arrayState = state;
    arrayState.arrayView = &view;
    args.elementConverter(args, arrayState);
    if (hasData && transfer.IsReadingReferences())
        accessor.SetArray(view);
}

// OnBeforeSerialize always runs; OnAfterDeserialize only when the pass writes references back.
void RemapSerializationCallback(const SerializationCommandArgs& args, CommandRunState& state) {
    if (args.isAfterDeserialize != 0 && !RemapOf(state).IsReadingReferences())
        return;
    InvokeSerializationCallback(args, state.target);
}

constexpr size_t Index(ScriptFieldKind kind) {
    return static_cast<size_t>(kind);
}

// Kinds without references keep a converter that does nothing, though the references-only flag
// keeps them out of every remap list.
ScriptFieldPass MakeRemapPass() {
    ScriptFieldPass pass;
    pass.key = kRemapPassKey;
    for (size_t kind = 0; kind < kScriptFieldKindCount; ++kind) {
        pass.fieldConverters[kind] = &SkipField;
        pass.arrayConverters[kind] = &SkipField;
    }
    pass.fieldConverters[Index(ScriptFieldKind::GUIStyle)] =
        &TransferEngineKindField<RemapPPtrTransfer, ScriptFieldKind::GUIStyle>;
    pass.arrayConverters[Index(ScriptFieldKind::GUIStyle)] =
        &TransferEngineKindArray<RemapPPtrTransfer, ScriptFieldKind::GUIStyle>;
    pass.fieldConverters[Index(ScriptFieldKind::ObjectReference)] = &RemapObjectReference;
    pass.arrayConverters[Index(ScriptFieldKind::ObjectReference)] = &RemapObjectReferenceArray;
    pass.nestedClass = &RemapNestedClass;
    pass.nestedClassArray = &RemapNestedClassArray;
    pass.arrayCommand = &RemapArrayCommand;
    pass.serializationCallback = &RemapSerializationCallback;
    return pass;
}

} // namespace

template <>
const ScriptFieldPass& GetScriptFieldPass<RemapPPtrTransfer>() {
    static const ScriptFieldPass pass = MakeRemapPass();
    return pass;
}

} // namespace Orvex
