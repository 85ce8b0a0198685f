// Runtime/Core/Utilities/StoreReceipt.cpp
#include "Runtime/Core/Utilities/StoreReceipt.h"

#include "Runtime/Core/Utilities/Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdlib>

namespace Orvex {
namespace {

constexpr const char* kSignature = "&signature=";
constexpr size_t kMaxReceiptBytes = 1024;

// Neither '&' nor '=' is allowed, so an identifier can't end its field early or imitate another
// one.
bool IsIdentifier(const std::string& text) {
    if (text.empty() || text.size() > 128)
        return false;
    for (char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

std::string Mac(const std::string& key, const std::string& body) {
    return Digest::ComputeHMACHex(Digest::Algorithm::SHA256, key.data(), key.size(), body.data(), body.size());
}

// Sign and Verify both build the signed text here; a change in the order or spelling of the fields
// makes receipts signed earlier fail.
std::string Body(const StoreReceipt& receipt) {
    return "product_id=" + receipt.productId + "&transaction_id=" + receipt.transactionId +
           "&quantity=" + std::to_string(receipt.quantity) + "&purchase_date_ms=" + std::to_string(receipt.purchaseDateMs);
}

// A decimal field's value; false unless it is all digits and fits.
bool Number(const std::string& text, int64_t& value) {
    // Eighteen digits always fit in an int64_t, so strtoll cannot overflow. Signs and spaces are
    // refused too.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

// Standard Base64 with its padding; nothing for anything else or beyond a receipt's size.
std::optional<std::string> Decoded(const std::string& base64) {
    // This bound comes to 1369 characters, so the longest accepted text is 1368, which decodes to
    // at most 1026 bytes; Verify applies the exact limit.
    if (base64.empty() || base64.size() % 4 != 0 || base64.size() > kMaxReceiptBytes * 4 / 3 + 4)
        return std::nullopt;
    // For "QUI=" the last other character is at index 2, so the padding is 4 - 2 - 1 = 1. A text
    // of nothing but '=' wraps round to its full size and is refused below.
    const size_t padding = base64.size() - base64.find_last_not_of('=') - 1;
    if (padding > 2 || base64.find('=') < base64.size() - padding)
        return std::nullopt;
    std::string bytes(base64.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                       reinterpret_cast<const unsigned char*>(base64.data()), static_cast<int>(base64.size()));
    if (length < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts the padding as decoded zero bytes: "QUI=" returns 3, and cutting one
    // leaves the real 2.
    bytes.resize(static_cast<size_t>(length) - padding);
    return bytes;
}

} // namespace

std::optional<StoreReceipt> StoreReceipt::VerifyBase64(const std::string& base64, const std::string& key) {
    const std::optional<std::string> text = Decoded(base64);
    return text ? Verify(*text, key) : std::nullopt;
}

std::string StoreReceipt::Sign(const std::string& key) const {
    if (key.empty() || !IsIdentifier(productId) || !IsIdentifier(transactionId) || quantity < 1)
        return {};
    const std::string body = Body(*this);
    return body + kSignature + Mac(key, body);
}

std::optional<StoreReceipt> StoreReceipt::Verify(const std::string& text, const std::string& key) {
    // The last marker splits the text, so everything before it is covered by the signature.
    const size_t at = text.rfind(kSignature);
    if (key.empty() || text.size() > kMaxReceiptBytes || at == std::string::npos)
        return std::nullopt;
    const std::string body = text.substr(0, at);
    const std::string signature = text.substr(at + std::char_traits<char>::length(kSignature));
    const std::string expected = Mac(key, body);
    // The sizes are compared first because CRYPTO_memcmp reads the same length from both sides;
    // its time does not depend on where they differ.
    if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    // The signed body must read back exactly as this receipt would write it.
    StoreReceipt receipt;
    // Each later name carries its leading '&', so a value ends at the '&' that begins the next
    // name, and the last value runs to the end of the body.
    const char* names[] = {"product_id=", "&transaction_id=", "&quantity=", "&purchase_date_ms="};
    std::string values[4];
    size_t position = 0;
    for (int field = 0; field < 4; ++field) {
        const std::string name = names[field];
        if (body.compare(position, name.size(), name) != 0)
            return std::nullopt;
        position += name.size();
        const size_t end = field < 3 ? body.find('&', position) : body.size();
        if (end == std::string::npos)
            return std::nullopt;
        values[field] = body.substr(position, end - position);
        position = end;
    }
    receipt.productId = values[0];
    receipt.transactionId = values[1];
    // Writing the receipt again catches other spellings of the same values: a quantity of "007"
    // reads as 7 but is written as "7", so the body differs.
    if (!Number(values[2], receipt.quantity) || !Number(values[3], receipt.purchaseDateMs) ||
        Body(receipt) != body || !IsIdentifier(receipt.productId) || !IsIdentifier(receipt.transactionId))
        return std::nullopt;
    return receipt;
}

} // namespace Orvex
