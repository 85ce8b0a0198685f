// Assets/protocol/account/Tests/WireHex.h
#pragma once
// Expected bodies built as hex text from their parts, worked apart from the records' own writer, so
// the families' byte fixtures read as their layouts do.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brask::protocol {

class WireHex {
public:
    using Props = std::vector<std::pair<int16_t, int32_t>>;

    // A little-endian value of that many bytes.
    static std::string Le(int64_t value, int bytes);
    // Parts one after the other, empty parts left out.
    static std::string Join(const std::vector<std::string>& parts);
    // A property table: its count, then each key and value.
    static std::string PropHex(const Props& props);
    // The UTF-16LE code units of an ASCII text, after their count.
    static std::string Utf16(const std::string& text);
    // The first bytes of a body.
    static std::string Cut(const std::string& hex, size_t bytes);
    // That many zero bytes.
    static std::string Zeros(int bytes);
    // A record of property table with those entries, in their order.
    template <typename R>
    static std::shared_ptr<R> Filled(const Props& props) {
        auto record = R::New();
        for (const auto& [key, value] : props)
            record->SetPropTable(key, value);
        return record;
    }
};

// An answer record with only its result set.
template <typename R>
std::shared_ptr<R> Answered(int16_t result) {
    auto answer = R::New();
    answer->SetResult(result);
    return answer;
}

} // namespace brask::protocol
