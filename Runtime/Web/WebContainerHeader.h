#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// The big-endian header in front of a downloaded package: which body follows (LZMA or stored),
// where it starts, and how much of the body must arrive before the package counts as usable.
struct WebContainerHeader {
    enum ParseResult { kParsed = 0, kNeedMoreData = 1, kInvalid = 2 };

    // The whole header must lie in a download's first chunk, so no more than this is ever read.
    static constexpr uint32_t kMaximumHeaderSize = 0x20000;
    // What a download says when its container header cannot be read.
    static constexpr const char* kUnreadableError = "Invalid Orvex Web File (Can't parse header).";

    uint32_t streamVersion = 0;
    std::string firstVersion;
    std::string secondVersion;
    uint32_t byteSize = 0;
    uint32_t headerSize = 0;
    uint32_t completeFileSize = 0;
    uint32_t levelsBeforeReady = 0;
    // Per level: a word kept unread, then the level's end within the body data.
    std::vector<std::pair<uint32_t, uint32_t>> levels;
    bool parsed = false;
    bool compressed = false;
    // The bytes begin with a container's signature: whatever follows, they are no plain download.
    bool hasSignature = false;

    // Reads the header from the start of a file held in [begin, end). A body that is not a
    // container may answer kNeedMoreData for ever; each call looks at its first ten bytes only.
    ParseResult Parse(const uint8_t* begin, const uint8_t* end);
};

} // namespace Orvex
