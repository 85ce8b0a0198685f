// Runtime/Shaders/Parser/TempStringPool.h
#pragma once
// Token texts of one parse, bump-allocated from 32768-byte blocks and dropped together with the
// pool, so the scanner never pays a heap allocation per identifier.
#include <cstddef>
#include <memory>
#include <vector>

namespace ShaderLang {

class TempStringPool {
public:
    static constexpr size_t kBlockSize = 32768;

    // A zero-terminated copy that lives as long as the pool.
    char* Copy(const char* text, size_t length);

private:
    std::vector<std::unique_ptr<char[]>> m_Blocks;
    size_t m_Used = kBlockSize;
};

} // namespace ShaderLang
