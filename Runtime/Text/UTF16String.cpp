/*
 * Converts into a buffer of one unit per UTF-8 byte, enough for any well-formed text, then trims
 * it.
 */
#include "Runtime/Text/UTF16String.h"

#include "Runtime/Core/Utilities/UTF8Conversion.h"

namespace Orvex {

UTF16String::UTF16String(std::string_view utf8) {
    if (utf8.empty())
        return;
    m_Units.resize(utf8.size());
    size_t count = 0;
    if (!UTF8ToUTF16(utf8.data(), utf8.size(), m_Units.data(), count))
        count = 0;
    m_Units.resize(count);
}

} // namespace Orvex
