#pragma once
#include "Runtime/Web/CompressedFileStream.h"

namespace Orvex {

// An "OrvexWeb" body decoded into memory blocks; a file is listed once all its bytes are in.
class CompressedFileStreamMemory : public CompressedFileStream {
public:
    void Finish() override;
    int32_t GetKind() const override { return kCompressedMemory; }

protected:
    void WriteDecompressed(size_t length) override;
    bool AddFile(std::vector<WebFileEntry>& files, const std::string& name, uint32_t start,
                 uint64_t end) override;
};

} // namespace Orvex
