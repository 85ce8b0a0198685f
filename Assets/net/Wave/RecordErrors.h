// Assets/net/Wave/RecordErrors.h
#pragma once

namespace Tovrel::Wave {

// The caller errors of protocol records, raised as the managed runtime's exceptions: game logic
// may raise them, and none of them can come from bytes off the wire.
class RecordErrors {
public:
    // Copying or merging a record of another class.
    [[noreturn]] static void RaiseInvalidCast(const char* from, const char* to);
    // An index outside a list or byte list.
    [[noreturn]] static void RaiseIndexOutOfRange();
    // A nested record, list element or map value set to nothing: it would go out as a broken frame.
    [[noreturn]] static void RaiseMissingRecord(const char* field);
};

} // namespace Tovrel::Wave
