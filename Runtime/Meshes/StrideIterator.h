// Runtime/Meshes/StrideIterator.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Orvex {

// Elements of one vertex channel, a stride apart inside the vertex block; a null pointer is an
// absent channel. Elements are read and written by copy, as channels need not be aligned for T.
template <class T>
class StrideIterator {
public:
    StrideIterator() = default;
    StrideIterator(void* data, uint32_t stride) : m_Data(static_cast<uint8_t*>(data)), m_Stride(stride) {}

    uint8_t* GetPointer() const { return m_Data; }
    uint32_t GetStride() const { return m_Stride; }
    bool IsNull() const { return m_Data == nullptr; }

    T Get(size_t index) const {
        T value;
        std::memcpy(&value, m_Data + index * m_Stride, sizeof(T));
        return value;
    }
    void Set(size_t index, const T& value) const { std::memcpy(m_Data + index * m_Stride, &value, sizeof(T)); }

    bool operator==(const StrideIterator& other) const { return m_Data == other.m_Data; }

private:
    uint8_t* m_Data = nullptr;
    uint32_t m_Stride = 0;
};

} // namespace Orvex
