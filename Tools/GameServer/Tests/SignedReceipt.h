// Tools/GameServer/Tests/SignedReceipt.h
#pragma once
// A store receipt as a game hands it to its server (the store's signed text in Base64, as UTF-16),
// signed with the key the tests install in the game settings as the store's receipt key.
#include "Runtime/Core/Utilities/StoreReceipt.h"

#include <openssl/evp.h>

#include <string>

namespace Orvex {

inline constexpr const char* kTestReceiptKey = "test receipt key";

inline std::u16string SignedReceipt(const std::string& productId, const std::string& transactionId,
                                    const std::string& key = kTestReceiptKey) {
    const std::string text = StoreReceipt{productId, transactionId, 1, 1700000000000}.Sign(key);
    std::string base64(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    base64.resize(static_cast<size_t>(length));
    return std::u16string(base64.begin(), base64.end());
}

} // namespace Orvex
