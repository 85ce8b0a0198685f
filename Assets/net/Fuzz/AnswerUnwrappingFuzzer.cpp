// Assets/net/Fuzz/AnswerUnwrappingFuzzer.cpp
// Hands bytes off the network to the unwrapping of a compressed answer as its data field, and reads
// back every byte of an accepted answer, which must be exactly the length the data claimed.
#include "Assets/net/Common/Util.h"
#include "Assets/net/Network/MemStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::unique_ptr<Tovrel::Network::MemStream> answer =
        Game::Common::Util::DecompressServerAnswer(std::span<const uint8_t>(data, size));
    if (answer == nullptr)
        return 0;
    const int32_t claimed = static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 |
                                                 static_cast<uint32_t>(data[3]) << 24);
    if (answer->Length() != claimed || answer->GetPosition() != 0)
        std::abort();
    std::vector<uint8_t> bytes(static_cast<size_t>(claimed) + 1);
    if (answer->Read(bytes.data(), static_cast<int32_t>(bytes.size()), 0, static_cast<int32_t>(bytes.size())) != claimed)
        std::abort();
    return 0;
}
