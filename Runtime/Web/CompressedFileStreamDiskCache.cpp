/*
 * Connects the decoder's output steps to a DiskCacheWriter. The first step goes through
 * BeginCaching, which asks for room, reads the directory and hands it to the writer; steps are
 * then written as pieces. Finish puts the entry in place unless an error is set, and both Finish
 * and Abort free the decoder.
 */
#include "Runtime/Web/CompressedFileStreamDiskCache.h"

namespace Orvex {

CompressedFileStreamDiskCache::CompressedFileStreamDiskCache(const std::string& cacheURL,
                                                             int32_t cacheVersion)
    : m_Writer(cacheURL, cacheVersion) {}

bool CompressedFileStreamDiskCache::BeginCaching(size_t length) {
    if (const char* error = m_Writer.MakeRoom(GetTotalSize())) {
        SetError(error);
        return false;
    }
    if (!ReadDirectory(GetOutputBuffer(), length))
        return false;
    SetErrorIfAny(m_Writer.BeginFiles(GetFiles()));
    return !HasError();
}

void CompressedFileStreamDiskCache::WriteDecompressed(size_t length) {
    // The processed count is raised after this call, so 0 marks the first step.
    if (GetProcessedSize() == 0 && !BeginCaching(length))
        return;
    SetErrorIfAny(m_Writer.WritePiece(GetProcessedSize(), GetOutputBuffer(), length));
}

bool CompressedFileStreamDiskCache::AddFile(std::vector<WebFileEntry>& files, const std::string& name,
                                            uint32_t start, uint64_t end) {
    return DiskCacheWriter::AddEntry(files, name, start, end, GetTotalSize());
}

void CompressedFileStreamDiskCache::Finish() {
    if (!HasError())
        SetErrorIfAny(m_Writer.Finish());
    FreeDecoder();
}

void CompressedFileStreamDiskCache::Abort() {
    SetErrorIfAny(m_Writer.Abort());
    FreeDecoder();
}

} // namespace Orvex
