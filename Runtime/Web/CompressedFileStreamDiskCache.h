#pragma once
#include "Runtime/Web/CompressedFileStream.h"
#include "Runtime/Web/DiskCacheWriter.h"

namespace Orvex {

// An "OrvexWeb" body decoded straight into the files of a new disk-cache entry. Its directory must
// lie within the first output step.
class CompressedFileStreamDiskCache : public CompressedFileStream {
public:
    CompressedFileStreamDiskCache(const std::string& cacheURL, int32_t cacheVersion);

    void Finish() override;
    void Abort() override;
    int32_t GetKind() const override { return kCompressedDiskCache; }

protected:
    void WriteDecompressed(size_t length) override;
    bool AddFile(std::vector<WebFileEntry>& files, const std::string& name, uint32_t start,
                 uint64_t end) override;

private:
    bool BeginCaching(size_t length);

    DiskCacheWriter m_Writer;
};

} // namespace Orvex
