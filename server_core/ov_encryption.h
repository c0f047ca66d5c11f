#pragma once
// AES encryption of texts for the server client; the key and IV come from the caller
// and are never kept.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvanta {

// AES (128-bit blocks, CBC, PKCS #7) of texts under a key and IV from the caller.
class OV_Encryption {
  public:
    // std::invalid_argument naming "plainText", "cipherText", "Key" or "IV" for an
    // empty argument; engine::CipherError for a wrong size or a text that does not
    // decrypt.
    static std::vector<uint8_t> EncryptStringToBytes(std::string_view plainText,
                                                     const std::vector<uint8_t>& Key,
                                                     const std::vector<uint8_t>& IV);
    static std::string DecryptStringFromBytes(const std::vector<uint8_t>& cipherText,
                                              const std::vector<uint8_t>& Key,
                                              const std::vector<uint8_t>& IV);
    // Round trip of a fixed text under a fresh random key and IV, logged.
    static void TestEncryption();
};

}  // namespace Orvanta
