#pragma once
#include "Runtime/Web/FileStream.h"

#include <atomic>

namespace Orvex {

// An "OrvexRaw" body kept in memory blocks as it arrives. Its owner sets the expected size from
// the container header before the first write; a piece that runs past it is dropped.
class UncompressedFileStream : public FileStream {
public:
    void SetExpectedSize(uint64_t size) { m_ExpectedSize = size; }

    void Write(const uint8_t* bytes, size_t length) override;
    void Finish() override;
    void Abort() override {}
    int32_t GetKind() const override { return kRawMemory; }
    uint64_t GetTotalSize() const override { return m_ExpectedSize; }
    uint64_t GetProcessedSize() const override { return m_Received.load(std::memory_order_acquire); }

protected:
    bool AddFile(std::vector<WebFileEntry>& files, const std::string& name, uint32_t start,
                 uint64_t end) override;
    // False, with the overrun counted and logged, when the piece would go past the expected size.
    bool FitsExpectedSize(size_t length);
    // Publishes a piece whose bytes are stored.
    void AddReceived(size_t length) {
        m_Received.store(GetProcessedSize() + length, std::memory_order_release);
    }

private:
    uint64_t m_ExpectedSize = 0;
    std::atomic<uint64_t> m_Received{0};
};

} // namespace Orvex
