// Runtime/Shaders/ShaderPropertyHash.h
#pragma once
// Hashes materials keep to tell whether two draws would upload the same values.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ShaderLang {

class PropertySheet;

constexpr uint32_t kPropertyHashSeed = 0x9747b28c;

// The current values of the listed float properties (global and default values count); 0 for an
// empty list.
uint32_t ComputeFloatPropertiesHash(const std::vector<int32_t>& properties, const PropertySheet* sheet);

// A zeroed, 16-byte aligned buffer on the stack up to 1984 bytes, else from the heap.
class HashBuffer {
public:
    explicit HashBuffer(size_t size);
    HashBuffer(const HashBuffer&) = delete;
    HashBuffer& operator=(const HashBuffer&) = delete;

    uint8_t* Data() { return m_Data; }

private:
    static constexpr size_t kStackBlocks = 124;
    struct alignas(16) Block {
        uint8_t bytes[16];
    };
    Block m_Stack[kStackBlocks];
    std::unique_ptr<Block[]> m_Heap;
    uint8_t* m_Data;
};

} // namespace ShaderLang
