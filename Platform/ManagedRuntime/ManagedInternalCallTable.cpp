// Platform/ManagedRuntime/ManagedInternalCallTable.cpp
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"

#include <string_view>

namespace Orvex {

// Maps names to native functions for the whole process, with registration and lookup under one
// mutex.
void ManagedInternalCallTable::Add(const char* name, ManagedInternalCall function) {
    MutexLock lock(m_Mutex);
    m_Table.insert_or_assign(ManagedMetadataString(name), function);
}

ManagedInternalCall ManagedInternalCallTable::Lookup(const char* text) {
    MutexLock lock(m_Mutex);
    const std::string_view full(text);
    // The full text goes first, so an overload registered with its parameter list wins:
    // "A.B::C(System.Int32)" falls back to "A.B::C" only when it has no entry itself.
    auto found = m_Table.find(full);
    if (found == m_Table.end()) {
        const size_t parenthesis = full.find('(');
        if (parenthesis != std::string_view::npos)
            found = m_Table.find(full.substr(0, parenthesis));
    }
    return found != m_Table.end() ? found->second : nullptr;
}

ManagedInternalCallTable& GetManagedInternalCallTable() {
    static ManagedInternalCallTable table;
    return table;
}

} // namespace Orvex
