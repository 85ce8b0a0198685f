// Drives one small TLSF pool through the allocate/release/resize sequence that the input spells out, and
// aborts as soon as the heap disagrees with itself or a live block loses its contents.
#include "Runtime/Core/Memory/Tlsf.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using namespace Orvex;

constexpr size_t kMinPool = 3208;
constexpr size_t kMaxPool = 16384;
constexpr size_t kSlots = 32;
// With the smallest pool, 3208 bytes, this leaves 12 bytes for a single block.
constexpr size_t kPoolOverhead = 3196;
constexpr size_t kFirstUser = 3192;

// An empty slot has a null ptr and size 0, so Fill and Holds touch no memory for it.
struct Live {
    unsigned char* ptr = nullptr;
    size_t size = 0;
    unsigned char seed = 0;
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    bool Empty() const { return m_Offset >= m_Size; }
    // Past the end this yields 0 without advancing, so an operation cut off by the end of the
    // input still runs with defined operands.
    uint8_t Byte() { return Empty() ? 0 : m_Data[m_Offset++]; }
    uint16_t Word() { return uint16_t(Byte() | (Byte() << 8)); }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
};

// Byte i becomes seed + i * 13 modulo 256: seed 5 gives 5, 18, 31. As 13 is odd, the values repeat
// only after 256 bytes, so contents shifted by a few bytes are noticed.
void Fill(const Live& block) {
    for (size_t i = 0; i < block.size; ++i)
        block.ptr[i] = static_cast<unsigned char>(block.seed + i * 13);
}

bool Holds(const unsigned char* ptr, size_t size, unsigned char seed) {
    for (size_t i = 0; i < size; ++i)
        if (ptr[i] != static_cast<unsigned char>(seed + i * 13))
            return false;
    return true;
}

void Check(bool ok) {
    if (!ok)
        std::abort();
}

// Mostly pool-sized requests, with a few just under, at and past the largest block.
size_t DecodeSize(uint16_t raw) {
    // The remainder spans 0 to 16447, so both zero-size requests and ones larger than the whole
    // pool occur.
    if (raw < 0xFF00)
        return raw % (kMaxPool + 64);
    const size_t edges[] = {size_t{1} << 30, (size_t{1} << 30) - 1, (size_t{1} << 30) - (size_t{1} << 24) + 1,
                            SIZE_MAX};
    // 0xFF00 picks 2^30 and 0xFF03 picks SIZE_MAX.
    return edges[raw % std::size(edges)];
}

struct Coverage {
    size_t bytes = 0;
};

void CheckPool(tlsf_t tlsf, size_t poolBytes, const Live* live) {
    Check(tlsf_verify(tlsf) == 0);
    Coverage coverage;
    tlsf_walk(
        tlsf, [](void*, size_t size, int, void* user) { static_cast<Coverage*>(user)->bytes += size + 4; },
        &coverage);
    // The blocks walked must account for the whole pool, each with 4 bytes on top of its size, so
    // a block lost from the walk changes the sum.
    Check(coverage.bytes == ((poolBytes - kPoolOverhead) & ~size_t{3}) + 4);
    const auto* base = static_cast<const unsigned char*>(tlsf);
    for (size_t i = 0; i < kSlots; ++i) {
        if (live[i].ptr == nullptr)
            continue;
        Check(live[i].ptr >= base + kFirstUser && live[i].ptr + live[i].size <= base + poolBytes);
        Check(reinterpret_cast<uintptr_t>(live[i].ptr) % 4 == 0);
        Check(Holds(live[i].ptr, live[i].size, live[i].seed));
    }
}

void Resize(tlsf_t tlsf, Live& block, size_t size, unsigned char seed) {
    auto* moved = static_cast<unsigned char*>(tlsf_resize(tlsf, block.ptr, size));
    if (moved == nullptr) {
        // Size 0 released the block; any other failure must leave it where it was.
        if (size == 0)
            block = Live{};
        return;
    }
    // Compared against the old seed, before Fill overwrites the bytes; growing from 40 to 100
    // checks 40 bytes, and so does shrinking from 100 to 40.
    Check(Holds(moved, std::min(size, block.size), block.seed));
    block = {moved, size, seed};
    Fill(block);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader reader(data, size);
    const size_t poolBytes = kMinPool + reader.Word() % (kMaxPool - kMinPool + 1);
    std::vector<unsigned char> memory(poolBytes);
    tlsf_t tlsf = tlsf_create(memory.data(), poolBytes);
    Check(tlsf != nullptr);
    Live live[kSlots];
    for (unsigned step = 0; !reader.Empty(); ++step) {
        const uint8_t op = reader.Byte();
        // Bits 2 to 6 choose the slot and op % 3 the action: 7 releases slot 1.
        Live& block = live[(op >> 2) % kSlots];
        const auto seed = static_cast<unsigned char>(step);
        switch (op % 3) {
        case 0: {
            // Released first, since overwriting the slot would lose the only pointer to its old
            // block.
            tlsf_release(tlsf, block.ptr);
            const size_t bytes = DecodeSize(reader.Word());
            block = {static_cast<unsigned char*>(tlsf_allocate(tlsf, bytes)), bytes, seed};
            if (block.ptr == nullptr)
                block = Live{};
            Fill(block);
            break;
        }
        case 1:
            tlsf_release(tlsf, block.ptr);
            block = Live{};
            break;
        default:
            Resize(tlsf, block, DecodeSize(reader.Word()), seed);
            break;
        }
        CheckPool(tlsf, poolBytes, live);
    }
    return 0;
}
