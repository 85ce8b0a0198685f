// Assets/protocol/account/Tests/RecordBytes.h
#pragma once
// The protocol records' tests' view of a record as hex text: its encoding, checked against its
// Size(), a decode from hex, and the check of one byte fixture.
#include "Assets/net/Wave/IObjectBase.h"
#include "Assets/protocol/account/Tests/WireHex.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {

class RecordBytes {
public:
    static std::string Encode(const Tovrel::Wave::IObjectBase& record);
    // A byte past the end of the text shows a decode that reads further than its bytes.
    static bool Decode(Tovrel::Wave::IObjectBase& record, const std::string& hex);
    // A record as a fixture builds it, with the bytes it must encode to and their count.
    struct Fixture {
        const char* what;
        std::function<std::shared_ptr<Tovrel::Wave::IObjectBase>()> make;
        std::string bytes;
        int32_t size;
    };
    // Each record encodes to exactly its bytes, of which there are size, and a fresh record of its
    // class reads them back to the same bytes.
    static void ExpectFixtures(const std::vector<Fixture>& fixtures);
};

// A fixture of a fresh record of that class, which encodes to that many zero bytes.
template <typename R>
RecordBytes::Fixture Fresh(const char* what, int bytes) {
    return {what, [] { return R::New(); }, WireHex::Zeros(bytes), bytes};
}

} // namespace brask::protocol
