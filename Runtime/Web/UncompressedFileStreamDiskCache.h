#pragma once
#include "Runtime/Web/DiskCacheWriter.h"
#include "Runtime/Web/UncompressedFileStream.h"

namespace Orvex {

// An "OrvexRaw" body written straight into the files of a new disk-cache entry, in pieces of at
// most kPieceSize bytes. Its directory must lie within the body part of the download's first chunk.
class UncompressedFileStreamDiskCache : public UncompressedFileStream {
public:
    static constexpr size_t kPieceSize = 0x40000;

    UncompressedFileStreamDiskCache(const std::string& cacheURL, int32_t cacheVersion);

    void Write(const uint8_t* bytes, size_t length) override;
    void Finish() override;
    void Abort() override;
    int32_t GetKind() const override { return kRawDiskCache; }

protected:
    bool AddFile(std::vector<WebFileEntry>& files, const std::string& name, uint32_t start,
                 uint64_t end) override;

private:
    bool BeginCaching(const uint8_t* bytes, size_t length);

    DiskCacheWriter m_Writer;
    bool m_DirectoryRead = false;
};

} // namespace Orvex
