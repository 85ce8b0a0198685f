// Platform/Metal/MetalBuffer.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

// A buffer of the stand-in device in CPU memory. Its length is fixed at creation, so the address
// of its contents never moves while the buffer lives.
class MetalBuffer {
public:
    // Zero-filled, or a copy of the bytes when given.
    MetalBuffer(const void* bytes, size_t length, uint32_t options);
    MetalBuffer(const MetalBuffer&) = delete;
    MetalBuffer& operator=(const MetalBuffer&) = delete;

    size_t GetLength() const { return m_Bytes.size(); }
    uint32_t GetOptions() const { return m_Options; }
    uint8_t* GetContents() { return m_Bytes.data(); }
    const uint8_t* GetContents() const { return m_Bytes.data(); }

    const std::string& GetLabel() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }

private:
    std::vector<uint8_t> m_Bytes;
    uint32_t m_Options;
    std::string m_Label;
};

} // namespace Orvex
