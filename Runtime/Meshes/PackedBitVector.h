// Runtime/Meshes/PackedBitVector.h
#pragma once
// Items packed back to back at a fixed bit size, least significant bit first: floats quantized
// over their range, unsigned integers, or quaternions of 32 bits each. Compressed meshes and
// compressed rotation curves are made of these.
#include "Runtime/Core/Math/Quaternion.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

class PackedBitVector {
public:
    // The stored form: floats carry their range and start, quaternions no bit size.
    enum Form : uint8_t { kFloatForm, kIntForm, kQuaternionForm };

    explicit PackedBitVector(Form form = kFloatForm) : m_Form(form) {}

    // The first k floats of each of c chunks s bytes apart; with adjust the bit size grows by
    // ceil(log2(range)). The bit size is kept within 1..32 so every item decodes.
    void PackFloats(const float* source, uint32_t itemsPerChunk, uint32_t chunkStride, uint32_t chunkCount,
                    int32_t bitSize, bool adjustByRange);
    // c chunks (-1: all items) of k floats from item f on; items past those stored are not written.
    void UnpackFloats(float* destination, uint32_t itemsPerChunk, uint32_t chunkStride, uint32_t firstItem,
                      int32_t chunkCount) const;
    void PackInts(const uint32_t* values, size_t count);
    void PackInts(const uint16_t* values, size_t count);
    // All items; the destination holds GetNumItems of them.
    void UnpackInts(uint32_t* destination) const;
    void UnpackInts(uint16_t* destination) const;
    void PackQuaternions(const Quaternionf* quaternions, size_t count);
    void UnpackQuaternions(Quaternionf* destination) const;

    uint32_t GetNumItems() const { return m_NumItems; }
    uint8_t GetBitSize() const { return m_BitSize; }
    float GetRange() const { return m_Range; }
    float GetStart() const { return m_Start; }
    const std::vector<uint8_t>& GetData() const { return m_Data; }
    bool IsEmpty() const { return m_NumItems == 0; }
    // Whether the data holds every item at the bit size (a bit size of at most 32).
    bool IsWellFormed() const;
    void Clear();

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_NumItems, "m_NumItems");
        if (m_Form == kFloatForm) {
            transfer.Transfer(m_Range, "m_Range");
            transfer.Transfer(m_Start, "m_Start");
        }
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        if (m_Form != kQuaternionForm) {
            transfer.Transfer(m_BitSize, "m_BitSize");
            transfer.Align();
        }
    }

private:
    template <class T>
    void PackIntegers(const T* values, size_t count);
    template <class T>
    void UnpackIntegers(T* destination) const;

    uint32_t m_NumItems = 0;
    float m_Range = 0.0f;
    float m_Start = 0.0f;
    std::vector<uint8_t> m_Data;
    uint8_t m_BitSize = 0;
    Form m_Form;
};

} // namespace Orvex
