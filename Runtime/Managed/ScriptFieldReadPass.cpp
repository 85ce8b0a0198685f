// Runtime/Managed/ScriptFieldReadPass.cpp
// The binary read pass over script fields: values go from the reader's cursor straight into the
// managed object; arrays go through a native vector. A count the data cannot back fails its field,
// which keeps its value.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Managed/ArrayFieldAccessor.h"
#include "Runtime/Managed/ScriptFieldBinaryPass.h"
#include "Runtime/Managed/ScriptFieldElementReaders.h"
#include "Runtime/Managed/ScriptingArrayConversion.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Orvex {
namespace {

BinaryTransferReader& Reader(const CommandRunState& state) {
    return state.GetTransfer<BinaryTransferReader>();
}

ScriptingObject** ReferenceSlot(const SerializationCommandArgs& args, const CommandRunState& state) {
    return static_cast<ScriptingObject**>(CommandFieldAddress(args, state));
}

// The stream keeps a matrix row by row; memory column by column.
void ReadMatrixRows(BinaryTransferReader& reader, Matrix4x4f& matrix) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            reader.GetCachedReader().ReadValue(matrix.Get(row, column));
}

// False when the byte count was corrupt. Text in a resource image reads as empty.
bool ReadString(BinaryTransferReader& reader, TempString& text) {
    int32_t count = 0;
    if (ReadElementCount(reader, 1, count) == StoredElementCount::kCorrupt)
        return false;
    text.resize(static_cast<size_t>(count));
    if (count != 0)
        reader.ReadDirect(text.data(), static_cast<size_t>(count));
    reader.Align();
    return true;
}

void ReadStringField(const SerializationCommandArgs& args, CommandRunState& state) {
    TempString text;
    if (ReadString(Reader(state), text))
        ScriptingObjectStore(ReferenceSlot(args, state), ScriptingStringNew(text.c_str()));
}

void ReadMatrixField(const SerializationCommandArgs& args, CommandRunState& state) {
    Matrix4x4f matrix;
    ReadMatrixRows(Reader(state), matrix);
    std::memcpy(CommandFieldAddress(args, state), &matrix, sizeof(matrix));
}

// An object of another class than the field's would break the field's type, so it reads as null.
void ReadObjectReferenceField(const SerializationCommandArgs& args, CommandRunState& state) {
    BinaryTransferReader& reader = Reader(state);
    ScriptingObject* object = ScriptingObjectForInstanceID(reader.TransferPPtr(), reader.GetFlags());
    if (object != nullptr && !ScriptingClassIsSubclassOf(ScriptingObjectGetClass(object), args.fieldClass))
        object = nullptr;
    ScriptingObjectStore(ReferenceSlot(args, state), object);
}

// The converters of the kinds stored as their bytes in memory.
template <size_t width>
struct ReadValue {
    static void Field(const SerializationCommandArgs& args, CommandRunState& state) {
        BinaryTransferReader& reader = Reader(state);
        StoredValue<width> value;
        reader.GetCachedReader().ReadValue(value);
        std::memcpy(CommandFieldAddress(args, state), &value, width);
        PadShortValue<width>(reader);
    }
    static void Array(const SerializationCommandArgs& args, CommandRunState& state) {
        BinaryTransferReader& reader = Reader(state);
        ScriptingTempVector<StoredValue<width>> vector;
        if (!ReadRawElementVector(reader, vector))
            return;
        PadShortValue<width>(reader);
        CopyVectorToScriptArray(vector, *state.arrayView, args.elementClass);
    }
};

void ReadStringArray(const SerializationCommandArgs& args, CommandRunState& state) {
    ScriptingTempVector<TempString> vector;
    bool corrupt = false;
    const bool read = ReadElementVector(Reader(state), vector, sizeof(int32_t),
                                        [&corrupt](BinaryTransferReader& reader, TempString& text) {
                                            corrupt = corrupt || !ReadString(reader, text);
                                        });
    if (read && !corrupt)
        CopyVectorToScriptArray(vector, *state.arrayView, args.elementClass);
}

void ReadMatrixArray(const SerializationCommandArgs& args, CommandRunState& state) {
    ScriptingTempVector<Matrix4x4f> vector;
    if (ReadElementVector(Reader(state), vector, sizeof(Matrix4x4f), ReadMatrixRows))
        CopyVectorToScriptArray(vector, *state.arrayView, args.elementClass);
}

void ReadObjectReferenceArray(const SerializationCommandArgs& args, CommandRunState& state) {
    BinaryTransferReader& reader = Reader(state);
    ScriptingTempVector<int32_t> vector;
    constexpr size_t kStoredReferenceBytes = 2 * sizeof(int32_t);
    if (ReadElementVector(
            reader, vector, kStoredReferenceBytes,
            [](BinaryTransferReader& source, int32_t& instanceID) { instanceID = source.TransferPPtr(); }))
        CopyInstanceIDVectorToScriptArray(vector, *state.arrayView, args.elementClass, reader.GetFlags());
}

void InvokeAfterDeserialize(const SerializationCommandArgs& args, CommandRunState& state) {
    if (args.isAfterDeserialize != 0)
        InvokeSerializationCallback(args.method, state.target);
}

// Every command that reads data consumes at least one byte; only nested-class headers and
// callbacks consume none, so elements made of nothing else are bounded by count alone.
size_t MinimumElementBytes(const CommandRange& elementCommands) {
    for (const SerializationCommand* command = elementCommands.first; command != elementCommands.end;
         ++command) {
        if (command->callback != &TransferNestedClassInline && command->callback != &InvokeAfterDeserialize)
            return 1;
    }
    return 0;
}

// An equal count keeps the array and its elements.
bool ResizeManagedArray(ManagedArrayView& view, int32_t count, ScriptingClass* elementClass) {
    if (view.array != nullptr && view.count == count)
        return true;
    ScriptingArray* array = ScriptingArrayNew(elementClass, count);
    if (array == nullptr) {
        ReportError(0, "Could not create the managed array of a script field");
        return false;
    }
    view = ManagedArrayView{array, count};
    return true;
}

// Data in a resource image leaves the view as it was.
void ReadNestedClassArrayElements(const SerializationCommandArgs& args, CommandRunState& state) {
    CommandRange elementCommands = TakeNestedCommands(args, *state.range);
    int32_t count = 0;
    const StoredElementCount stored =
        ReadElementCount(Reader(state), MinimumElementBytes(elementCommands), count);
    ManagedArrayView& view = *state.arrayView;
    if (stored != StoredElementCount::kElements || !ResizeManagedArray(view, count, args.elementClass))
        return;
    ArrayElementTarget element(view.array, args.elementClass, elementCommands);
    for (int32_t i = 0; i < count; ++i)
        RunCommandRange(elementCommands, state.transfer, element(i));
}

// A view the converter left at -1 (no array, nothing read) is not stored back.
void ReadArrayCommand(const SerializationCommandArgs& args, CommandRunState& state) {
    ArrayFieldAccessor accessor(state.target, args.field);
    ManagedArrayView view;
    if (state.target.m_Data != nullptr)
        view = accessor.GetArray();
    CommandRunState arrayState = state;
    arrayState.arrayView = &view;
    args.elementConverter(args, arrayState);
    if (view.count != -1)
        accessor.SetArray(view);
}

ScriptFieldPass MakeReadPass() {
    ScriptFieldPass pass;
    pass.key = kReadPassKey;
    SetPlainValueKinds<ReadValue>(pass);
    SetEngineValueKinds<BinaryTransferReader>(pass);
    SetKindConverters(pass, ScriptFieldKind::String, &ReadStringField, &ReadStringArray);
    SetKindConverters(pass, ScriptFieldKind::Matrix4x4f, &ReadMatrixField, &ReadMatrixArray);
    SetKindConverters(pass, ScriptFieldKind::ObjectReference, &ReadObjectReferenceField,
                      &ReadObjectReferenceArray);
    pass.nestedClass = &TransferNestedClassInline;
    pass.nestedClassArray = &ReadNestedClassArrayElements;
    pass.arrayCommand = &ReadArrayCommand;
    pass.serializationCallback = &InvokeAfterDeserialize;
    return pass;
}

} // namespace

template <>
const ScriptFieldPass& GetScriptFieldPass<BinaryTransferReader>() {
    static const ScriptFieldPass pass = MakeReadPass();
    return pass;
}

} // namespace Orvex
