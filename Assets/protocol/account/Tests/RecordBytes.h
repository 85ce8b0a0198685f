// Assets/protocol/account/Tests/RecordBytes.h
#pragma once
// The protocol records' tests' view of a record as hex text: its encoding, checked against its
// Size(), and a decode from hex.
#include "Assets/net/Wave/IObjectBase.h"

#include <string>

namespace brask::protocol {

class RecordBytes {
public:
    static std::string Encode(const Tovrel::Wave::IObjectBase& record);
    // A byte past the end of the text shows a decode that reads further than its bytes.
    static bool Decode(Tovrel::Wave::IObjectBase& record, const std::string& hex);
};

} // namespace brask::protocol
