// Platform/PhysicsKit/Tests/KitTestStream.h
#pragma once
#include "Platform/PhysicsKit/KitStream.h"

#include <cstring>
#include <vector>

namespace Orvex::Kit {

// The engine's stream lives above the kit; this one keeps the bytes in a vector.
class BytesStream : public Stream {
public:
    uint8_t readByte() const override { return Read<uint8_t>(); }
    uint16_t readWord() const override { return Read<uint16_t>(); }
    uint32_t readDword() const override { return Read<uint32_t>(); }
    float readFloat() const override { return Read<float>(); }
    double readDouble() const override { return Read<double>(); }
    // The bounds are checked before anything is copied, so a short read leaves both buffer and
    // position unchanged: with 2 bytes left, asking for 4 returns false. The 64-bit sum cannot
    // wrap for a large size.
    bool readBuffer(void* buffer, uint32_t size) const override {
        if (uint64_t(m_Read) + size > bytes.size())
            return false;
        std::memcpy(buffer, bytes.data() + m_Read, size);
        m_Read += size;
        return true;
    }
    uint32_t bytesLeft() const override { return uint32_t(bytes.size() - m_Read); }
    Stream& storeByte(uint8_t v) override { return storeBuffer(&v, 1); }
    Stream& storeWord(uint16_t v) override { return storeBuffer(&v, 2); }
    Stream& storeDword(uint32_t v) override { return storeBuffer(&v, 4); }
    Stream& storeFloat(float v) override { return storeBuffer(&v, 4); }
    Stream& storeDouble(double v) override { return storeBuffer(&v, 8); }
    Stream& storeBuffer(const void* buffer, uint32_t size) override {
        // Appending does not move the read position, so data just written reads back from the
        // start.
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(buffer),
                     static_cast<const uint8_t*>(buffer) + size);
        return *this;
    }
    std::vector<uint8_t> bytes;

private:
    template <class T>
    T Read() const {
        // Starts at zero because the result of readBuffer is dropped: a short read gives 0, which
        // a caller can tell from a stored 0 only through bytesLeft.
        T value{};
        readBuffer(&value, sizeof value);
        return value;
    }
    // Mutable because the read methods are const yet advance it.
    mutable size_t m_Read = 0;
};

} // namespace Orvex::Kit
