// Assets/net/Wave/RecordErrors.cpp
#include "Assets/net/Wave/RecordErrors.h"

#include "Assets/net/Network/NetworkError.h"

#include <string>

namespace Tovrel::Wave {

// Neither name may be null, as both are appended to a std::string.
void RecordErrors::RaiseInvalidCast(const char* from, const char* to) {
    Network::RaiseNetworkError(Orvex::kCoreInvalidCastException,
                               std::string("Cannot cast from source type ") + from + " to destination type " + to +
                                   ".");
}

void RecordErrors::RaiseIndexOutOfRange() {
    Network::RaiseNetworkError(Orvex::kCoreIndexOutOfRangeException, "Index was outside the bounds of the array.");
}

// The field's name goes as an argument of its own, apart from the message.
void RecordErrors::RaiseMissingRecord(const char* field) {
    Network::RaiseNetworkError(Orvex::kCoreArgumentNullException, "", field);
}

} // namespace Tovrel::Wave
