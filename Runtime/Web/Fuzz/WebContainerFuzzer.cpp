// Downloaded containers, fed arbitrary bytes: the header parser, the directory reader, the LZMA
// decoder with its in-memory blocks, and the check of the listed files against the CRC a request
// expects (taken from the input's last four bytes, so every finished stream walks its files'
// pieces). A body that parses as a container goes to the stream of its kind; anything else is
// tried both as a stored and as an LZMA body.
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Web/CompressedFileStreamMemory.h"
#include "Runtime/Web/UncompressedFileStream.h"
#include "Runtime/Web/WebBodyLimit.h"
#include "Runtime/Web/WebContainerHeader.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace Orvex;

void CheckFiles(const FileStream& stream) {
    // Every listed file lies within the body that arrived.
    for (const WebFileEntry& file : stream.GetFiles()) {
        if (file.start > file.end || file.end > stream.GetProcessedSize())
            std::abort();
    }
}

uint32_t g_ExpectedCrc = 0;

void FeedRaw(const uint8_t* body, size_t length, uint64_t expected) {
    UncompressedFileStream raw;
    raw.SetExpectedSize(expected);
    raw.SetExpectedCrc(g_ExpectedCrc);
    raw.Write(body, length);
    raw.ReadDirectoryFromBlocks(true);
    raw.Finish();
    CheckFiles(raw);
}

void FeedLzma(const uint8_t* body, size_t length) {
    CompressedFileStreamMemory lzma;
    lzma.SetExpectedCrc(g_ExpectedCrc);
    // Two pieces, so the decoder also resumes with input it kept.
    const size_t first = length / 2;
    lzma.Write(body, first);
    lzma.Write(body + first, length - first);
    lzma.Finish();
    if (lzma.GetProcessedSize() > lzma.GetTotalSize())
        std::abort();
    CheckFiles(lzma);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Orvex::RuntimeInitialize(false);
    // Small enough that an announced size cannot exhaust the fuzzer's memory.
    SetMaximumWebBodySize(16 << 20);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_ExpectedCrc = 0;
    if (size >= 4)
        g_ExpectedCrc = uint32_t(data[size - 4]) | uint32_t(data[size - 3]) << 8 |
                        uint32_t(data[size - 2]) << 16 | uint32_t(data[size - 1]) << 24;
    WebContainerHeader header;
    if (header.Parse(data, data + size) == WebContainerHeader::kParsed && header.headerSize <= size) {
        const uint8_t* body = data + header.headerSize;
        const size_t length = size - header.headerSize;
        if (header.compressed)
            FeedLzma(body, length);
        else
            FeedRaw(body, length, length);
        return 0;
    }
    FeedRaw(data, size, size);
    FeedLzma(data, size);
    return 0;
}
