// Runtime/Text/UTF16String.h
#pragma once
// A UTF-16 copy of a UTF-8 text for the layout; ill-formed UTF-8 gives an empty text.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Orvex {

class UTF16String {
public:
    explicit UTF16String(std::string_view utf8);

    const uint16_t* GetData() const { return m_Units.data(); }
    int32_t GetLength() const { return static_cast<int32_t>(m_Units.size()); }
    const std::vector<uint16_t>& GetUnits() const { return m_Units; }

private:
    std::vector<uint16_t> m_Units;
};

} // namespace Orvex
