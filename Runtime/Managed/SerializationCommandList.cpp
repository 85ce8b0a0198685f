// Runtime/Managed/SerializationCommandList.cpp
#include "Runtime/Managed/SerializationCommandList.h"

namespace Orvex {

bool SerializationCommandList::Append(const SerializationCommand& command) {
    return commands.push_back(command);
}

// Stops at the first failed append; copies made before it stay in the list, and a count of zero
// succeeds.
bool SerializationCommandList::AppendCopies(const SerializationCommand* first, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (!Append(first[i]))
            return false;
    }
    return true;
}

} // namespace Orvex
