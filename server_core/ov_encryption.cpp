#include "server_core/ov_encryption.h"

#include <random>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/cipher.h"

namespace Orvanta {

namespace {

// The callers check text, Key and IV in that order, so when several are empty the exception names
// the first.
void Require(bool present, const char* name) {
    if (!present)
        throw std::invalid_argument(name);
}

}  // namespace

std::vector<uint8_t> OV_Encryption::EncryptStringToBytes(std::string_view plainText,
                                                         const std::vector<uint8_t>& Key,
                                                         const std::vector<uint8_t>& IV) {
    Require(!plainText.empty(), "plainText");
    Require(!Key.empty(), "Key");
    Require(!IV.empty(), "IV");
    return engine::AesCbc::Encrypt(plainText, Key, IV);
}

std::string OV_Encryption::DecryptStringFromBytes(const std::vector<uint8_t>& cipherText,
                                                  const std::vector<uint8_t>& Key,
                                                  const std::vector<uint8_t>& IV) {
    Require(!cipherText.empty(), "cipherText");
    Require(!Key.empty(), "Key");
    Require(!IV.empty(), "IV");
    const engine::Bytes plain = engine::AesCbc::Decrypt(cipherText, Key, IV);
    // Built from the byte range, not a C string, so zero bytes in the text survive.
    return std::string(plain.begin(), plain.end());
}

void OV_Encryption::TestEncryption() {
    std::random_device random;
    // 32 key bytes select AES-256, and the IV must match the 16-byte block. The 29-byte sample is
    // padded with 3 bytes to 32, two blocks.
    std::vector<uint8_t> key(32), iv(16);
    for (auto& b : key)
        b = static_cast<uint8_t>(random());
    for (auto& b : iv)
        b = static_cast<uint8_t>(random());
    const std::string original = "Here is some data to encrypt!";
    const auto encrypted = EncryptStringToBytes(original, key, iv);
    const std::string decrypted = DecryptStringFromBytes(encrypted, key, iv);
    engine::Log::Info("Original: " + original);
    engine::Log::Info("Encrpted: std::vector<uint8_t>");
    engine::Log::Info("Decrypted: " + decrypted);
}

}  // namespace Orvanta
