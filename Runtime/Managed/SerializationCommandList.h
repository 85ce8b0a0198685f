// Runtime/Managed/SerializationCommandList.h
#pragma once
// The flattened field program of one script class for one serializer pass.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Managed/SerializationCommand.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

struct SerializationCommandList {
    DynamicArray<SerializationCommand> commands{kMemDynamicArray};
    // Set once the depth-limit error was logged for this build; a byte, shared between builds.
    uint8_t depthLimitReported = 0;

    size_t size() const { return commands.size(); }
    bool empty() const { return commands.empty(); }

    // Capacity doubles when full. False when memory ran out.
    bool Append(const SerializationCommand& command);
    bool AppendCopies(const SerializationCommand* first, size_t count);
};

} // namespace Orvex
