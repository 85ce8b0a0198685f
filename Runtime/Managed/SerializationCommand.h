// Runtime/Managed/SerializationCommand.h
#pragma once
// One step of a script class's flattened field program, and the state a run of steps shares. A
// command carries everything its callback needs, so running a list never asks the runtime about
// metadata.
#include "Runtime/Managed/ManagedArrayView.h"
#include "Runtime/Managed/ScriptDataTarget.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

struct CommandRunState;
struct ScriptingClass;
struct ScriptingField;
struct ScriptingMethod;
struct SerializationCommandArgs;

// Selects the list a pass runs; with referencesOnly set only fields that can hold object
// references are kept.
struct SerializationPassKey {
    uint8_t passCode = 0;
    uint8_t referencesOnly = 0;

    bool operator==(const SerializationPassKey&) const = default;
};

constexpr SerializationPassKey kReadPassKey{1, 0};
constexpr SerializationPassKey kWritePassKey{3, 0};
constexpr SerializationPassKey kTypeTreePassKey{6, 0};
constexpr SerializationPassKey kRemapPassKey{7, 1};

using SerializationCommandCallback = void (*)(const SerializationCommandArgs& args, CommandRunState& state);

// The argument block. Each command kind uses its own share of the fields.
struct SerializationCommandArgs {
    // Every field command.
    ScriptingField* field = nullptr;
    const char* fieldName = nullptr;
    // The name of the class of the field's type.
    const char* typeName = nullptr;
    ScriptingClass* fieldClass = nullptr;
    int32_t typeCode = 0;
    // As the runtime reports it, object header included.
    int32_t offset = 0;
    int32_t metaFlags = 0;

    // Array and list commands: the element and its kind's converter.
    ScriptingClass* elementClass = nullptr;
    int32_t elementTypeCode = 0;
    SerializationCommandCallback elementConverter = nullptr;
    // Arrays of nested classes.
    const char* elementClassName = nullptr;

    // Nested classes and arrays of them: the number of commands that follow and belong to it.
    int32_t commandCount = 0;

    // Serialization callback commands.
    ScriptingMethod* method = nullptr;
    uint8_t isBeforeSerialize = 0;
    uint8_t isAfterDeserialize = 0;
};

struct SerializationCommand {
    SerializationCommandCallback callback = nullptr;
    SerializationCommandArgs args;
};

// Consecutive commands being run; a command may advance current past commands it consumed.
struct CommandRange {
    const SerializationCommand* first = nullptr;
    const SerializationCommand* current = nullptr;
    const SerializationCommand* end = nullptr;
    // Commands after the one being run.
    size_t remaining = 0;
};

struct CommandRunState {
    ScriptDataTarget target;
    CommandRange* range = nullptr;
    // The pass's transfer object; each pass's callbacks know its type.
    void* transfer = nullptr;
    // Array commands only: the array being transferred.
    ManagedArrayView* arrayView = nullptr;

    template <class TransferFunction>
    TransferFunction& GetTransfer() const {
        return *static_cast<TransferFunction*>(transfer);
    }
};

} // namespace Orvex
