#pragma once
#include "Runtime/Web/FileStream.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Orvex {

// An "OrvexWeb" body: the 13-byte LZMA header, then raw LZMA data decoded in output steps of at
// most kOutputStep bytes, never past the size the header announces. Each step goes to
// WriteDecompressed; the derived streams keep it in memory or write it to the disk cache.
class CompressedFileStream : public FileStream {
public:
    static constexpr size_t kLzmaHeaderSize = 13;
    static constexpr size_t kOutputStep = 0x40000;

    CompressedFileStream();
    ~CompressedFileStream() override;

    void Write(const uint8_t* bytes, size_t length) override;
    void Abort() override { FreeDecoder(); }
    uint64_t GetTotalSize() const override { return m_TotalSize; }
    uint64_t GetProcessedSize() const override { return m_Processed.load(std::memory_order_acquire); }

    // Sets up the decoder from the header; the bytes after it, with length reduced by the header,
    // or null with the error set.
    const uint8_t* ReadLzmaHeader(const uint8_t* bytes, size_t& length);
    void Decode(const uint8_t* bytes, size_t length);

protected:
    // Stores the first length bytes of the output buffer at body position GetProcessedSize().
    virtual void WriteDecompressed(size_t length) = 0;
    const uint8_t* GetOutputBuffer() const { return m_OutputBuffer.get(); }
    void FreeDecoder();

private:
    struct Decoder;

    bool StartDecoder(const uint8_t* properties);

    bool m_DecoderReady = false;
    std::unique_ptr<Decoder> m_Decoder;
    uint64_t m_TotalSize = 0;
    std::atomic<uint64_t> m_Processed{0};
    std::unique_ptr<uint8_t[]> m_OutputBuffer;
};

} // namespace Orvex
