// Runtime/Dynamics/MemoryStream.h
#pragma once
#include "Platform/PhysicsKit/KitStream.h"

#include <cstdint>
#include <cstring>

namespace Orvex {

// The in-memory stream collision meshes are cooked into and created from. Positions stay 32-bit;
// a read is bounded by what was written, and every bound is summed in 64 bits so it cannot wrap.
class MemoryStream final : public Kit::Stream {
public:
    // Without a buffer it allocates and owns length bytes; with one it uses it and does not own it.
    explicit MemoryStream(uint8_t* buffer = nullptr, uint32_t length = 0);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    uint8_t readByte() const override { return ReadValue<uint8_t>(); }
    uint16_t readWord() const override { return ReadValue<uint16_t>(); }
    uint32_t readDword() const override { return ReadValue<uint32_t>(); }
    float readFloat() const override { return ReadValue<float>(); }
    double readDouble() const override { return ReadValue<double>(); }
    bool readBuffer(void* buffer, uint32_t size) const override;
    uint32_t bytesLeft() const override { return m_WritePosition - m_ReadPosition; }

    Stream& storeByte(uint8_t value) override { return StoreValue(value); }
    Stream& storeWord(uint16_t value) override { return StoreValue(value); }
    Stream& storeDword(uint32_t value) override { return StoreValue(value); }
    Stream& storeFloat(float value) override { return StoreValue(value); }
    Stream& storeDouble(double value) override { return StoreValue(value); }
    Stream& storeBuffer(const void* buffer, uint32_t size) override;

    uint32_t GetReadPosition() const { return m_ReadPosition; }
    uint32_t GetWritePosition() const { return m_WritePosition; }
    uint32_t GetCapacity() const { return m_Capacity; }
    const uint8_t* GetData() const { return m_Buffer; }
    // Reading starts again from the first byte.
    void Rewind() const { m_ReadPosition = 0; }

private:
    template <class T>
    T ReadValue() const {
        T value{};
        readBuffer(&value, sizeof value);
        return value;
    }
    // Cooking stores a mesh a word at a time: a fixed-size copy inline, so a store costs a compare
    // and a move rather than a call.
    template <class T>
    Stream& StoreValue(T value) {
        if (HasRoomFor(sizeof value)) {
            std::memcpy(m_Buffer + m_WritePosition, &value, sizeof value);
            m_WritePosition += sizeof value;
        }
        return *this;
    }
    // A store ending exactly at the capacity grows too.
    bool HasRoomFor(uint32_t size) { return uint64_t(m_WritePosition) + size < m_Capacity || Grow(size); }
    bool Grow(uint32_t size);

    bool m_OwnsBuffer;
    mutable uint32_t m_ReadPosition = 0;
    uint32_t m_WritePosition = 0;
    uint32_t m_Capacity;
    uint8_t* m_Buffer;
};

} // namespace Orvex
