// Runtime/Animation/NameTable.h
#pragma once
// The table of names by hash that avatars and controllers store beside their constants ("m_TOS"):
// a map from the 32-bit ID to the name, stored as pairs in key order.
#include "Runtime/Core/Utilities/EngineString.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Orvex {

using NameTable = std::map<uint32_t, EngineString>;

// One stored entry of the table.
struct NameTableEntry {
    uint32_t first = 0;
    EngineString second;

    static constexpr size_t kMinimumStoredSize = 8;
    static const char* GetTypeString() { return "pair"; }
    static const char* GetContainerTypeString() { return "map"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second");
    }
};

// Reading empties the table and refills it entry by entry.
template <class TransferFunction>
void TransferNameTable(TransferFunction& transfer, NameTable& table, const char* name) {
    std::vector<NameTableEntry> entries;
    if (!transfer.IsReading())
        for (const auto& [id, text] : table)
            entries.push_back({id, text});
    transfer.Transfer(entries, name);
    if (transfer.IsReading()) {
        table.clear();
        for (NameTableEntry& entry : entries)
            table.emplace(entry.first, std::move(entry.second));
    }
}

} // namespace Orvex
