/*
 * Packs the current values of the listed properties into a zeroed buffer and hashes the bytes, so
 * the order of the list counts as well as the values.
 */
#include "Runtime/Shaders/ShaderPropertyHash.h"

#include "Runtime/Core/Utilities/Hashing.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <cstring>

namespace ShaderLang {

HashBuffer::HashBuffer(size_t size) {
    // Rounds up to whole blocks: 20 bytes need 2, and 1985 need 125, one more than the stack part
    // holds.
    const size_t blocks = (size + 15) / 16;
    if (blocks <= kStackBlocks) {
        // The pointer leads into the object itself, which is why the class cannot be copied.
        m_Data = m_Stack[0].bytes;
    } else {
        m_Heap = std::make_unique<Block[]>(blocks);
        m_Data = m_Heap[0].bytes;
    }
    std::memset(m_Data, 0, blocks * 16);
}

uint32_t ComputeFloatPropertiesHash(const std::vector<int32_t>& properties, const PropertySheet* sheet) {
    if (properties.empty())
        return 0;
    const size_t size = properties.size() * sizeof(float);
    HashBuffer buffer(size);
    const PropertySheet& readFrom = PropertySheet::OrGlobal(sheet);
    for (size_t index = 0; index < properties.size(); ++index) {
        int32_t source = kSourceDefault;
        std::memcpy(buffer.Data() + index * sizeof(float), readFrom.GetFloat(properties[index], source),
                    sizeof(float));
    }
    return Orvex::ComputeMurmurHash2(buffer.Data(), size, kPropertyHashSeed);
}

} // namespace ShaderLang
