// Assets/net/Tests/FixedRecord.cpp
#include "Assets/net/Tests/FixedRecord.h"

#include "Assets/net/Network/Stream.h"

namespace Tovrel::Tests {

bool FixedRecord::Serialize(Network::Stream& stream) const {
    if (failSerialize)
        return false;
    const int32_t size = Size();
    // An empty vector's data() may be null, so an empty encoding counts as written without calling
    // the stream.
    if (size > 0)
        stream.Write(m_Encoding.data(), size, 0, size);
    return true;
}

} // namespace Tovrel::Tests
