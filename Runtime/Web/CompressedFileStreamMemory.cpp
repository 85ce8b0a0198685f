/*
 * Stores decoded steps in memory blocks at their body position; Finish reads the directory from
 * the blocks a last time, checks the CRC and frees the decoder.
 */
#include "Runtime/Web/CompressedFileStreamMemory.h"

namespace Orvex {

void CompressedFileStreamMemory::Finish() {
    ReadDirectoryFromBlocks(false);
    VerifyCrc();
    FreeDecoder();
}

void CompressedFileStreamMemory::WriteDecompressed(size_t length) {
    StoreInBlocks(MakeBlocks(GetTotalSize()), GetProcessedSize(), GetOutputBuffer(), length);
}

bool CompressedFileStreamMemory::AddFile(std::vector<WebFileEntry>& files, const std::string& name,
                                         uint32_t start, uint64_t end) {
    return AddFileIfArrived(files, name, start, end);
}

} // namespace Orvex
