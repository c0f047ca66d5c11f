/*
 * Encrypts and decrypts whole buffers with AES-CBC through OpenSSL's EVP interface. Both public
 * methods end in one shared routine, which picks the cipher from the key length, runs init, update
 * and final in that order, and trims the output to the bytes produced. No state outlives a call.
 */
#include "engine/platform/cipher.h"

#include <openssl/evp.h>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
namespace {

constexpr size_t kBlock = 16;

// EVP_CipherInit_ex gets bare pointers without lengths, so a short key or IV would be read past
// its end. The sizes must be settled here first.
const EVP_CIPHER* CipherFor(const Bytes& key, const Bytes& iv) {
    if (iv.size() != kBlock) {
        throw CipherError("IV must be 16 bytes, got " + std::to_string(iv.size()));
    }
    switch (key.size()) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            throw CipherError("Key must be 16, 24 or 32 bytes, got " + std::to_string(key.size()));
    }
}

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Bytes Run(bool encrypt, const std::uint8_t* in, size_t size, const Bytes& key, const Bytes& iv) {
    const EVP_CIPHER* cipher = CipherFor(key, iv);
    // EVP_CipherUpdate takes an int length; the limit keeps both size and size + 16 within that
    // range.
    if (size > static_cast<size_t>(INT32_MAX) - kBlock)
        throw CipherError("the text is too long");
    Context ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx)
        throw CipherError("the cipher could not be set up");
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) !=
        1) {
        throw CipherError("the cipher could not be set up");
    }
    // Padding adds 1 to 16 bytes: 5 bytes encrypt to 16, and 16 bytes to 32.
    Bytes out(size + kBlock);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in, static_cast<int>(size)) != 1) {
        throw CipherError(encrypt ? "encryption failed" : "decryption failed");
    }
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        throw CipherError(encrypt ? "encryption failed"
                                  : "bad padding: wrong key or IV, or damaged cipher text");
    }
    out.resize(static_cast<size_t>(written + last));
    return out;
}

}  // namespace

Bytes AesCbc::Encrypt(std::string_view plain, const Bytes& key, const Bytes& iv) {
    return Run(true, reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size(), key, iv);
}

Bytes AesCbc::Decrypt(const Bytes& cipher, const Bytes& key, const Bytes& iv) {
    // Called for its checks alone, so a wrong key or IV size is reported ahead of a bad text
    // length.
    CipherFor(key, iv);
    if (cipher.empty() || cipher.size() % kBlock != 0) {
        throw CipherError("cipher text must be a whole number of 16-byte blocks, got " +
                          std::to_string(cipher.size()) + " bytes");
    }
    return Run(false, cipher.data(), cipher.size(), key, iv);
}

}  // namespace engine
