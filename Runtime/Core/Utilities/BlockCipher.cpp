// Runtime/Core/Utilities/BlockCipher.cpp
#include "Runtime/Core/Utilities/BlockCipher.h"

#include <openssl/evp.h>

#include <limits>
#include <memory>

namespace Orvex {
namespace {

// Lets the unique_ptr below free the context on every return path.
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::optional<BlockCipher::Bytes> Run(bool encrypt, const BlockCipher::Bytes& key, const BlockCipher::Bytes& iv,
                                      const void* data, size_t length) {
    // The library reads 16 bytes from each of the two pointers without knowing the vectors' sizes,
    // so the lengths are checked first. The bound on length keeps both the cast to int and the sum
    // written + last within an int.
    if (key.size() != BlockCipher::kKeyLength || iv.size() != BlockCipher::kBlockLength ||
        length > static_cast<size_t>(std::numeric_limits<int>::max()) - BlockCipher::kBlockLength)
        return std::nullopt;
    const std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(),
                                      encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes when encrypting: 15 bytes become 16, and 16 become 32. One extra
    // block is therefore enough room.
    BlockCipher::Bytes out(length + BlockCipher::kBlockLength);
    int written = 0;
    int last = 0;
    // When decrypting, the padding is checked only in the final call, so the bytes already in out
    // are dropped if that call fails.
    if (EVP_CipherUpdate(context.get(), out.data(), &written, static_cast<const unsigned char*>(data),
                         static_cast<int>(length)) != 1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(written + last));
    return out;
}

} // namespace

std::optional<BlockCipher::Bytes> BlockCipher::Encrypt(const Bytes& key, const Bytes& iv, const void* data,
                                                       size_t length) {
    return Run(true, key, iv, data, length);
}

std::optional<BlockCipher::Bytes> BlockCipher::Decrypt(const Bytes& key, const Bytes& iv, const void* data,
                                                       size_t length) {
    return Run(false, key, iv, data, length);
}

} // namespace Orvex
