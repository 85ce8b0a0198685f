// Store receipts as a game server reads them from a client, fed arbitrary bytes: whatever verifies
// signs back to the same text.
#include "Runtime/Core/Utilities/StoreReceipt.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string key = "fuzz key";
    if (const std::optional<Orvex::StoreReceipt> receipt = Orvex::StoreReceipt::Verify(text, key)) {
        if (receipt->Sign(key) != text)
            std::abort();
    }
    Orvex::StoreReceipt::VerifyBase64(text, key);
    return 0;
}
