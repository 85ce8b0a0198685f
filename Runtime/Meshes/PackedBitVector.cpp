/*
 * Turns arrays of floats, integers and quaternions into one run of bits and back. Each pack method
 * sets the item count, sizes and zeroes the bytes, then feeds the items through a BitWriter; the
 * matching unpack method reads the same widths in the same order with a BitReader. Nothing in the
 * bits marks where an item starts, so both sides must agree on the widths. Floats and integers
 * share one width per vector, while quaternions use a fixed layout and leave the bit size alone.
 */
#include "Runtime/Meshes/PackedBitVector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Orvex {

namespace {

// Appends values of up to 32 bits; the data is sized and zeroed beforehand.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& data) : m_Data(data) {}
    void Write(uint32_t value, uint32_t bits) {
        if (bits == 0)
            return;
        // Shifting a 32-bit one by 32 is undefined, so full-width values skip the mask.
        const uint64_t masked = bits >= 32 ? value : value & ((1u << bits) - 1u);
        // A 32-bit value shifted by up to 7 covers at most 39 bits, hence five bytes. At bit 13 a
        // 10-bit value starts in byte 1 at bit 5 and ends in byte 2; the OR keeps the neighbouring
        // bits.
        const uint64_t shifted = masked << (m_Bit % 8);
        for (uint64_t byte = m_Bit / 8, i = 0; i < 5 && byte + i < m_Data.size(); ++i)
            m_Data[byte + i] |= static_cast<uint8_t>(shifted >> (8 * i));
        m_Bit += bits;
    }

private:
    std::vector<uint8_t>& m_Data;
    uint64_t m_Bit = 0;
};

// Reads values of up to 32 bits, eight bytes at a time; bits past the data read as 0.
class BitReader {
public:
    BitReader(const std::vector<uint8_t>& data, uint64_t bit) : m_Data(data), m_Bit(bit) {}
    uint32_t Read(uint32_t bits) {
        if (bits == 0)
            return 0;
        const uint64_t byte = m_Bit / 8;
        uint64_t word = 0;
        // Near the end fewer than eight bytes remain, so they are gathered singly to avoid reading
        // past the data.
        if (byte + 8 <= m_Data.size())
            std::memcpy(&word, m_Data.data() + byte, 8);
        else
            for (uint64_t i = 0; byte + i < m_Data.size() && i < 8; ++i)
                word |= uint64_t(m_Data[byte + i]) << (8 * i);
        // At least 57 bits are left after this shift, enough for the widest item.
        const uint64_t value = word >> (m_Bit % 8);
        m_Bit += bits;
        return static_cast<uint32_t>(bits >= 32 ? value : value & ((uint64_t(1) << bits) - 1));
    }

private:
    const std::vector<uint8_t>& m_Data;
    uint64_t m_Bit;
};

// Rounds up to whole bytes: 3 items of 10 bits are 30 bits and take 4 bytes. The product is formed
// in 64 bits.
size_t ByteCount(uint64_t items, uint32_t bits) {
    return static_cast<size_t>((items * bits + 7) / 8);
}

uint32_t MaxValue(uint32_t bits) {
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

// The smallest width that holds the value: 0 needs 0 bits, 5 needs 3 and 256 needs 9.
uint32_t BitsFor(uint32_t value) {
    uint32_t bits = 0;
    while (bits < 32 && (value >> bits) != 0)
        ++bits;
    return bits;
}

// The stride counts bytes, not floats, so the items can sit inside larger vertex records; copying
// the bytes asks for no alignment.
float ReadFloat(const float* source, uint32_t chunkStride, uint32_t chunk, uint32_t item) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(source) + static_cast<size_t>(chunkStride) * chunk;
    float value;
    std::memcpy(&value, bytes + 4u * item, sizeof value);
    return value;
}

// Bits of the three smaller components: 9 for the one after the largest, 10 for the others.
uint32_t QuaternionComponentBits(int32_t largest, int32_t component) {
    // The modulo wraps around: when component 3 is the largest, component 0 gets the 9 bits.
    return component == (largest + 1) % 4 ? 9u : 10u;
}

} // namespace

bool PackedBitVector::IsWellFormed() const {
    // Each quaternion takes 3 + 9 + 10 + 10 = 32 bits, which is four bytes.
    if (m_Form == kQuaternionForm)
        return m_Data.size() >= uint64_t(m_NumItems) * 4;
    return m_BitSize <= 32 && m_Data.size() >= ByteCount(m_NumItems, m_BitSize);
}

void PackedBitVector::Clear() {
    m_NumItems = 0;
    m_Range = m_Start = 0.0f;
    m_Data.clear();
    m_BitSize = 0;
}

// Makes two passes, one to find the range and one to quantize. Fractions are cut off, not rounded:
// with 8 bits, start 0 and range 10, the value 5 becomes 127 and decodes to about 4.98.
void PackedBitVector::PackFloats(const float* source, uint32_t itemsPerChunk, uint32_t chunkStride,
                                 uint32_t chunkCount, int32_t bitSize, bool adjustByRange) {
    float low = std::numeric_limits<float>::infinity(), high = -std::numeric_limits<float>::infinity();
    for (uint32_t c = 0; c < chunkCount; ++c)
        for (uint32_t i = 0; i < itemsPerChunk; ++i) {
            // Comparisons with NaN are false, so a NaN leaves both limits as they are; the second
            // pass stores it as 0.
            const float v = ReadFloat(source, chunkStride, c, i);
            low = std::min(low, v);
            high = std::max(high, v);
        }
    m_NumItems = itemsPerChunk * chunkCount;
    m_Range = m_NumItems == 0 ? 0.0f : high - low;
    m_Start = m_NumItems == 0 ? 0.0f : low;
    // An infinite range (or one past 2^32) takes every bit; a NaN range adjusts nothing.
    if (adjustByRange && m_Range > 0.0f) {
        // A range of 10 gives 4, turning 8 bits into 12. A range of 0.25 gives -2, so the size can
        // shrink too.
        const float extra = std::ceil(std::log2(m_Range));
        bitSize = extra >= 32.0f ? 32 : bitSize + static_cast<int32_t>(extra);
    }
    // At least one bit, so that a decoder gives the start back for every item.
    const uint32_t bits = static_cast<uint32_t>(std::clamp(bitSize, 1, 32));
    m_BitSize = static_cast<uint8_t>(bits);
    m_Data.assign(ByteCount(m_NumItems, bits), 0);
    const float maxValue = static_cast<float>(MaxValue(bits));
    // If all items are equal this is infinite and each scaled value is NaN, which the test below
    // turns into 0. The decoder then divides 0 by an infinite scale and returns the start.
    const float reciprocal = 1.0f / m_Range;
    BitWriter writer(m_Data);
    for (uint32_t c = 0; c < chunkCount; ++c)
        for (uint32_t i = 0; i < itemsPerChunk; ++i) {
            const float scaled = (ReadFloat(source, chunkStride, c, i) - m_Start) * reciprocal;
            const double q = scaled >= 0.0f ? double(maxValue * std::min(scaled, 1.0f)) : 0.0;
            // At 32 bits the float maximum rounds up to 4294967296, which does not fit the
            // integer, so the top value is chosen by comparison instead of by a cast.
            writer.Write(q >= double(MaxValue(bits)) ? MaxValue(bits) : static_cast<uint32_t>(q), bits);
        }
}

void PackedBitVector::UnpackFloats(float* destination, uint32_t itemsPerChunk, uint32_t chunkStride,
                                   uint32_t firstItem, int32_t chunkCount) const {
    if (itemsPerChunk == 0)
        return;
    // Only whole chunks are decoded. With 10 items, 3 per chunk and a start at item 4, a request
    // for all gives 3 chunks, cut to the 2 still available.
    uint64_t chunks = chunkCount < 0 ? m_NumItems / itemsPerChunk : uint64_t(chunkCount);
    const uint64_t available = firstItem < m_NumItems ? (m_NumItems - firstItem) / itemsPerChunk : 0;
    chunks = std::min(chunks, available);
    const uint32_t bits = std::min<uint32_t>(m_BitSize, 32);
    const float scale = static_cast<float>(MaxValue(bits)) * (1.0f / m_Range);
    // The fixed width lets decoding start at any item without reading those before it.
    BitReader reader(m_Data, uint64_t(firstItem) * bits);
    uint8_t* out = reinterpret_cast<uint8_t*>(destination);
    for (uint64_t c = 0; c < chunks; ++c)
        for (uint32_t i = 0; i < itemsPerChunk; ++i) {
            const float value = static_cast<float>(reader.Read(bits)) / scale + m_Start;
            std::memcpy(out + c * chunkStride + 4u * i, &value, sizeof value);
        }
}

// The largest value sets the width for all: 3, 9 and 4 take 4 bits each, 12 bits in 2 bytes. If
// all are zero the width is 0 and no bytes are stored, yet the count still brings back that many
// zeros.
template <class T>
void PackedBitVector::PackIntegers(const T* values, size_t count) {
    uint32_t largest = 0;
    for (size_t i = 0; i < count; ++i)
        largest = std::max<uint32_t>(largest, values[i]);
    m_NumItems = static_cast<uint32_t>(count);
    m_BitSize = static_cast<uint8_t>(BitsFor(largest));
    m_Data.assign(ByteCount(count, m_BitSize), 0);
    BitWriter writer(m_Data);
    for (size_t i = 0; i < count; ++i)
        writer.Write(values[i], m_BitSize);
}

template <class T>
void PackedBitVector::UnpackIntegers(T* destination) const {
    BitReader reader(m_Data, 0);
    const uint32_t bits = std::min<uint32_t>(m_BitSize, 32);
    // The cast keeps the low 16 bits of an item when the destination is 16-bit.
    for (uint32_t i = 0; i < m_NumItems; ++i)
        destination[i] = static_cast<T>(reader.Read(bits));
}

void PackedBitVector::PackInts(const uint32_t* values, size_t count) {
    PackIntegers(values, count);
}

void PackedBitVector::PackInts(const uint16_t* values, size_t count) {
    PackIntegers(values, count);
}

void PackedBitVector::UnpackInts(uint32_t* destination) const {
    UnpackIntegers(destination);
}

void PackedBitVector::UnpackInts(uint16_t* destination) const {
    UnpackIntegers(destination);
}

// Stores the three smaller components and leaves out the largest, which the decoder rebuilds from
// unit length; the input must therefore be normalized.
void PackedBitVector::PackQuaternions(const Quaternionf* quaternions, size_t count) {
    m_NumItems = static_cast<uint32_t>(count);
    m_Data.assign(count * 4, 0);
    BitWriter writer(m_Data);
    for (size_t q = 0; q < count; ++q) {
        const float c[4] = {quaternions[q].x, quaternions[q].y, quaternions[q].z, quaternions[q].w};
        int32_t largest = 0;
        for (int32_t j = 1; j < 4; ++j)
            if (std::fabs(c[j]) > std::fabs(c[largest]))
                largest = j;
        // The low two bits name the component left out and the third holds its sign: a largest w
        // of -0.9 gives 3 + 4 = 7.
        writer.Write(static_cast<uint32_t>(largest) + (c[largest] < 0.0f ? 4u : 0u), 3);
        for (int32_t j = 0; j < 4; ++j) {
            if (j == largest)
                continue;
            const uint32_t bits = QuaternionComponentBits(largest, j);
            // Maps -1..1 to 0..1. Clamping lets NaN through, so the next line replaces it with 0
            // before the integer cast.
            const float unit = std::clamp((c[j] + 1.0f) * 0.5f, 0.0f, 1.0f);
            const float scaled = static_cast<float>(MaxValue(bits)) * (unit == unit ? unit : 0.0f);
            writer.Write(static_cast<uint32_t>(scaled), bits);
        }
    }
}

void PackedBitVector::UnpackQuaternions(Quaternionf* destination) const {
    BitReader reader(m_Data, 0);
    for (uint32_t q = 0; q < m_NumItems; ++q) {
        // The tag comes first because the widths of the other three components depend on it.
        const uint32_t tag = reader.Read(3);
        const int32_t largest = static_cast<int32_t>(tag % 4);
        float c[4] = {};
        float sum = 0.0f;
        for (int32_t j = 0; j < 4; ++j) {
            if (j == largest)
                continue;
            const uint32_t bits = QuaternionComponentBits(largest, j);
            // Undoes the mapping: a 10-bit 0 was stored as 511, and 511 / 511.5 - 1 gives about
            // -0.001.
            c[j] = static_cast<float>(reader.Read(bits) / (MaxValue(bits) * 0.5) - 1.0);
            sum += c[j] * c[j];
        }
        // Rounding can push the sum past 1; the largest component is then 0, never NaN.
        c[largest] = std::sqrt(std::max(0.0f, 1.0f - sum));
        if (tag & 4u)
            c[largest] = -c[largest];
        destination[q] = Quaternionf(c[0], c[1], c[2], c[3]);
    }
}

} // namespace Orvex
