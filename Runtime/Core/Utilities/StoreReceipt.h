// Runtime/Core/Utilities/StoreReceipt.h
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Orvex {

// The store's receipt of one transaction, as the store's stand-in signs it and a game server checks
// it: ASCII fields, then an HMAC-SHA256 of everything before it under the store's key
// ("product_id=…&transaction_id=…&quantity=…&purchase_date_ms=…&signature=…"), so a server that
// holds the key knows that the store issued it and for what.
struct StoreReceipt {
    std::string productId;
    std::string transactionId;
    int64_t quantity = 1;
    int64_t purchaseDateMs = 0;

    // Empty when an identifier holds anything but letters, digits, '.', '_' or '-', or no key is given.
    std::string Sign(const std::string& key) const;
    // Nothing when the text is not one receipt, its signature does not match or the key is empty.
    static std::optional<StoreReceipt> Verify(const std::string& text, const std::string& key);
    // The same for the receipt's bytes in standard Base64, as a game hands them to its server.
    static std::optional<StoreReceipt> VerifyBase64(const std::string& base64, const std::string& key);
};

} // namespace Orvex
