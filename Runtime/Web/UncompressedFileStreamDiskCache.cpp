#include "Runtime/Web/UncompressedFileStreamDiskCache.h"

#include <algorithm>

namespace Orvex {

UncompressedFileStreamDiskCache::UncompressedFileStreamDiskCache(const std::string& cacheURL,
                                                                 int32_t cacheVersion)
    : m_Writer(cacheURL, cacheVersion) {}

bool UncompressedFileStreamDiskCache::BeginCaching(const uint8_t* bytes, size_t length) {
    if (!ReadDirectory(bytes, length))
        return false;
    SetErrorIfAny(m_Writer.MakeRoom(GetTotalSize()));
    if (!HasError())
        SetErrorIfAny(m_Writer.BeginFiles(GetFiles()));
    m_DirectoryRead = !HasError();
    return m_DirectoryRead;
}

void UncompressedFileStreamDiskCache::Write(const uint8_t* bytes, size_t length) {
    while (length > 0 && !HasError()) {
        const size_t piece = std::min(length, kPieceSize);
        if (!FitsExpectedSize(piece))
            return;
        if (!m_DirectoryRead && !BeginCaching(bytes, piece))
            return;
        SetErrorIfAny(m_Writer.WritePiece(GetProcessedSize(), bytes, piece));
        AddReceived(piece);
        bytes += piece;
        length -= piece;
    }
}

bool UncompressedFileStreamDiskCache::AddFile(std::vector<WebFileEntry>& files, const std::string& name,
                                              uint32_t start, uint64_t end) {
    return DiskCacheWriter::AddEntry(files, name, start, end, GetTotalSize());
}

void UncompressedFileStreamDiskCache::Finish() {
    if (!HasError())
        SetErrorIfAny(m_Writer.Finish());
}

void UncompressedFileStreamDiskCache::Abort() {
    SetErrorIfAny(m_Writer.Abort());
}

} // namespace Orvex
