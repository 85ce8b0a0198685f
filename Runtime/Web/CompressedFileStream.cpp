/*
 * Turns a compressed body that arrives in pieces into decoded steps. The first Write must bring
 * the whole header, from which ReadLzmaHeader takes the body size and StartDecoder sets up
 * liblzma; the bytes after it and those of later calls go to Decode. Decode refills one output
 * buffer, hands each step to the derived class's WriteDecompressed and then raises the processed
 * count. While an error is set, Write does nothing.
 */
#include "Runtime/Web/CompressedFileStream.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Web/LzmaAllocator.h"
#include "Runtime/Web/WebBodyLimit.h"

#include <lzma.h>

#include <algorithm>

namespace Orvex {
namespace {

constexpr size_t kPropertyBytes = 5;
// A dictionary larger than the body it decodes is never used beyond the body's length; one bigger
// than the usual 8 MiB is cut to that length so a header cannot make the decoder allocate gigabytes.
constexpr uint32_t kUsualDictionarySize = 0x800000;

} // namespace

struct CompressedFileStream::Decoder {
    lzma_stream stream = LZMA_STREAM_INIT;
    lzma_options_lzma* options = nullptr;

    ~Decoder() {
        lzma_end(&stream);
        LzmaFree(options);
    }
};

CompressedFileStream::CompressedFileStream() = default;

CompressedFileStream::~CompressedFileStream() = default;

void CompressedFileStream::Write(const uint8_t* bytes, size_t length) {
    if (HasError())
        return;
    if (!m_DecoderReady) {
        bytes = ReadLzmaHeader(bytes, length);
        if (bytes == nullptr || !m_DecoderReady)
            return;
    }
    Decode(bytes, length);
}

const uint8_t* CompressedFileStream::ReadLzmaHeader(const uint8_t* bytes, size_t& length) {
    if (length < kLzmaHeaderSize) {
        SetError(Format("Invalid Orvex Web File (LZMA header to short, got %d, needed %d).", int(length),
                        int(kLzmaHeaderSize)));
        return nullptr;
    }
    // The size is little-endian in bytes 5 to 8: 00 00 10 00 gives 0x100000, or 1 MiB. It is
    // checked against the limit before the decoder is set up or the output buffer allocated.
    m_TotalSize = uint32_t(bytes[5]) | (uint32_t(bytes[6]) << 8) | (uint32_t(bytes[7]) << 16) |
                  (uint32_t(bytes[8]) << 24);
    if (m_TotalSize > GetMaximumWebBodySize()) {
        SetError(Format("Invalid Orvex Web File (Body of %llu bytes is larger than the limit of %llu).",
                        static_cast<unsigned long long>(m_TotalSize),
                        static_cast<unsigned long long>(GetMaximumWebBodySize())));
        return nullptr;
    }
    if (!StartDecoder(bytes))
        return nullptr;
    m_OutputBuffer.reset(new uint8_t[kOutputStep]);
    length -= kLzmaHeaderSize;
    m_DecoderReady = true;
    return bytes + kLzmaHeaderSize;
}

bool CompressedFileStream::StartDecoder(const uint8_t* properties) {
    auto decoder = std::make_unique<Decoder>();
    decoder->stream.allocator = GetLzmaAllocator();
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_ret result = lzma_properties_decode(&filters[0], GetLzmaAllocator(), properties, kPropertyBytes);
    // Handed to the decoder object at once, so its destructor frees the options on the failure
    // path too.
    decoder->options = static_cast<lzma_options_lzma*>(filters[0].options);
    if (result == LZMA_OK) {
        uint32_t& dictionary = decoder->options->dict_size;
        // filters[0] points at the same options, so the change reaches lzma_raw_decoder. With a 64
        // MiB dictionary, a 20 MiB body gives 20 MiB and a 1 MiB body gives 8 MiB.
        if (dictionary > kUsualDictionarySize)
            dictionary = static_cast<uint32_t>(std::max<uint64_t>(m_TotalSize, kUsualDictionarySize));
        result = lzma_raw_decoder(&decoder->stream, filters);
    }
    if (result != LZMA_OK) {
        SetError(Format(
            "Invalid Orvex Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)",
            int(result), properties[0], properties[1], properties[2], properties[3], properties[4]));
        return false;
    }
    m_Decoder = std::move(decoder);
    return true;
}

void CompressedFileStream::Decode(const uint8_t* bytes, size_t length) {
    if (m_Decoder == nullptr)
        return;
    lzma_stream& stream = m_Decoder->stream;
    stream.next_in = bytes;
    stream.avail_in = length;
    while (!HasError()) {
        const uint64_t processed = GetProcessedSize();
        // A 600000-byte body comes out in steps of 262144, 262144 and 75712 bytes; then room is 0
        // and further input is ignored.
        const size_t room = static_cast<size_t>(std::min<uint64_t>(kOutputStep, m_TotalSize - processed));
        if (room == 0)
            return;
        stream.next_out = m_OutputBuffer.get();
        stream.avail_out = room;
        const lzma_ret result = lzma_code(&stream, LZMA_RUN);
        if (result != LZMA_OK && result != LZMA_STREAM_END) {
            SetError("Invalid Orvex Web File (Decompression Failure).");
            return;
        }
        const size_t produced = room - stream.avail_out;
        // No output means the decoder needs more input; it keeps its state for the next Write.
        if (produced == 0)
            return;
        WriteDecompressed(produced);
        // Raised after WriteDecompressed, which takes the old count as the step's position; the
        // release store lets a thread that reads the new count see what was stored before it.
        m_Processed.store(processed + produced, std::memory_order_release);
        if (result == LZMA_STREAM_END)
            return;
    }
}

void CompressedFileStream::FreeDecoder() {
    m_Decoder.reset();
    m_OutputBuffer.reset();
    m_DecoderReady = false;
}

} // namespace Orvex
