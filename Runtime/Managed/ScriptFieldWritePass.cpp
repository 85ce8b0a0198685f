// Runtime/Managed/ScriptFieldWritePass.cpp
// The binary write pass over script fields: every value goes to the stream as it lies in memory,
// arrays as an int32 count and their elements, nested classes inline.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Managed/ArrayFieldAccessor.h"
#include "Runtime/Managed/ScriptFieldBinaryPass.h"
#include "Runtime/Managed/ScriptingArrayConversion.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Orvex {
namespace {

BinaryTransferWriter& Writer(const CommandRunState& state) {
    return state.GetTransfer<BinaryTransferWriter>();
}

ScriptingObject* FieldReference(const SerializationCommandArgs& args, const CommandRunState& state) {
    return *static_cast<ScriptingObject**>(CommandFieldAddress(args, state));
}

void WriteCount(BinaryTransferWriter& writer, size_t count) {
    writer.GetCachedWriter().WriteValue(static_cast<int32_t>(count));
}

// Memory keeps a matrix column by column; the stream row by row.
void WriteMatrixRows(BinaryTransferWriter& writer, const Matrix4x4f& matrix) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            writer.GetCachedWriter().WriteValue(matrix.Get(row, column));
}

template <class Vector, class WriteElement>
void WriteElementVector(BinaryTransferWriter& writer, Vector& vector, WriteElement&& writeElement) {
    WriteCount(writer, vector.size());
    for (auto& element : vector)
        writeElement(writer, element);
}

void WriteStringField(const SerializationCommandArgs& args, CommandRunState& state) {
    TempString text;
    ScriptStringToTempString(static_cast<ScriptingString*>(FieldReference(args, state)), text);
    Writer(state).Transfer(text, "data");
}

void WriteMatrixField(const SerializationCommandArgs& args, CommandRunState& state) {
    Matrix4x4f matrix;
    std::memcpy(&matrix, CommandFieldAddress(args, state), sizeof(matrix));
    WriteMatrixRows(Writer(state), matrix);
}

void WriteObjectReferenceField(const SerializationCommandArgs& args, CommandRunState& state) {
    Writer(state).TransferPPtr(ScriptingObjectGetInstanceID(FieldReference(args, state)));
}

// The converters of the kinds stored as their bytes in memory.
template <size_t width>
struct WriteValue {
    static void Field(const SerializationCommandArgs& args, CommandRunState& state) {
        StoredValue<width> value;
        std::memcpy(&value, CommandFieldAddress(args, state), width);
        BinaryTransferWriter& writer = Writer(state);
        writer.GetCachedWriter().WriteValue(value);
        PadShortValue<width>(writer);
    }
    static void Array(const SerializationCommandArgs&, CommandRunState& state) {
        ScriptingTempVector<StoredValue<width>> vector;
        CopyScriptArrayToVector(vector, *state.arrayView);
        BinaryTransferWriter& writer = Writer(state);
        WriteCount(writer, vector.size());
        writer.WriteDirect(vector.data(), vector.size() * width);
        PadShortValue<width>(writer);
    }
};

void WriteStringArray(const SerializationCommandArgs&, CommandRunState& state) {
    ScriptingTempVector<TempString> vector;
    CopyScriptArrayToVector(vector, *state.arrayView);
    WriteElementVector(Writer(state), vector,
                       [](BinaryTransferWriter& writer, TempString& text) { writer.Transfer(text, "data"); });
}

void WriteMatrixArray(const SerializationCommandArgs&, CommandRunState& state) {
    ScriptingTempVector<Matrix4x4f> vector;
    CopyScriptArrayToVector(vector, *state.arrayView);
    WriteElementVector(Writer(state), vector, WriteMatrixRows);
}

void WriteObjectReferenceArray(const SerializationCommandArgs&, CommandRunState& state) {
    ScriptingTempVector<int32_t> vector;
    CopyScriptArrayToInstanceIDVector(vector, *state.arrayView);
    WriteElementVector(Writer(state), vector, [](BinaryTransferWriter& writer, int32_t instanceID) {
        writer.TransferPPtr(instanceID);
    });
}

void WriteNestedClassArrayElements(const SerializationCommandArgs& args, CommandRunState& state) {
    CommandRange elementCommands = TakeNestedCommands(args, *state.range);
    const ManagedArrayView& view = *state.arrayView;
    const size_t count = ScriptArrayViewElementCount(view);
    WriteCount(Writer(state), count);
    ArrayElementTarget element(view.array, args.elementClass, elementCommands);
    for (size_t i = 0; i < count; ++i)
        RunCommandRange(elementCommands, state.transfer, element(static_cast<int32_t>(i)));
}

// A missing array is written as an empty one; the field stays null.
void WriteArrayCommand(const SerializationCommandArgs& args, CommandRunState& state) {
    ManagedArrayView view;
    if (state.target.m_Data != nullptr)
        view = ArrayFieldAccessor(state.target, args.field).GetArray();
    if (view.count == -1)
        view = ManagedArrayView{ScriptingArrayNew(args.elementClass, 0), 0};
    CommandRunState arrayState = state;
    arrayState.arrayView = &view;
    args.elementConverter(args, arrayState);
}

void InvokeBeforeSerialize(const SerializationCommandArgs& args, CommandRunState& state) {
    if (args.isBeforeSerialize != 0)
        InvokeSerializationCallback(args.method, state.target);
}

ScriptFieldPass MakeWritePass() {
    ScriptFieldPass pass;
    pass.key = kWritePassKey;
    SetPlainValueKinds<WriteValue>(pass);
    SetEngineValueKinds<BinaryTransferWriter>(pass);
    SetKindConverters(pass, ScriptFieldKind::String, &WriteStringField, &WriteStringArray);
    SetKindConverters(pass, ScriptFieldKind::Matrix4x4f, &WriteMatrixField, &WriteMatrixArray);
    SetKindConverters(pass, ScriptFieldKind::ObjectReference, &WriteObjectReferenceField,
                      &WriteObjectReferenceArray);
    pass.nestedClass = &TransferNestedClassInline;
    pass.nestedClassArray = &WriteNestedClassArrayElements;
    pass.arrayCommand = &WriteArrayCommand;
    pass.serializationCallback = &InvokeBeforeSerialize;
    return pass;
}

} // namespace

template <>
const ScriptFieldPass& GetScriptFieldPass<BinaryTransferWriter>() {
    static const ScriptFieldPass pass = MakeWritePass();
    return pass;
}

} // namespace Orvex
