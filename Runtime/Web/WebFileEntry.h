#pragma once
#include <cstdint>
#include <string>

namespace Orvex {

class WebBlockTable;

// One file of a container's directory: its bytes are [start, end) of the body data, held in the
// block table (null for the disk-cached streams, whose bytes are on disk).
struct WebFileEntry {
    std::string name;
    uint64_t end = 0;
    const WebBlockTable* blocks = nullptr;
    uint32_t start = 0;
};

} // namespace Orvex
