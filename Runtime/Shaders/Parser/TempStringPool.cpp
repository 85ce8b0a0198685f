#include "Runtime/Shaders/Parser/TempStringPool.h"

#include <cstring>

namespace ShaderLang {

char* TempStringPool::Copy(const char* text, size_t length) {
    const size_t size = length + 1;
    char* target;
    if (size > kBlockSize) {
        // Oversized texts get a block of their own, kept before the current one stays in use.
        m_Blocks.insert(m_Blocks.begin(), std::make_unique<char[]>(size));
        target = m_Blocks.front().get();
    } else {
        if (m_Used + size > kBlockSize) {
            m_Blocks.push_back(std::make_unique<char[]>(kBlockSize));
            m_Used = 0;
        }
        target = m_Blocks.back().get() + m_Used;
        m_Used += size;
    }
    std::memcpy(target, text, length);
    target[length] = '\0';
    return target;
}

} // namespace ShaderLang
