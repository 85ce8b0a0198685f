// Platform/PhysicsKit/KitStream.h
#pragma once
#include <cstdint>

namespace Orvex::Kit {

// The byte stream cooking writes into and mesh creation reads from, implemented by the engine.
// A read past what the stream holds fills nothing and answers false; the typed reads then give 0.
class Stream {
public:
    virtual ~Stream() = default;

    virtual uint8_t readByte() const = 0;
    virtual uint16_t readWord() const = 0;
    virtual uint32_t readDword() const = 0;
    virtual float readFloat() const = 0;
    virtual double readDouble() const = 0;
    virtual bool readBuffer(void* buffer, uint32_t size) const = 0;
    // What a read can still take; counts are checked against it before anything is allocated.
    virtual uint32_t bytesLeft() const = 0;

    virtual Stream& storeByte(uint8_t value) = 0;
    virtual Stream& storeWord(uint16_t value) = 0;
    virtual Stream& storeDword(uint32_t value) = 0;
    virtual Stream& storeFloat(float value) = 0;
    virtual Stream& storeDouble(double value) = 0;
    virtual Stream& storeBuffer(const void* buffer, uint32_t size) = 0;
};

} // namespace Orvex::Kit
