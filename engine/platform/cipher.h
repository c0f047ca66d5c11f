#pragma once
// AES with 128-bit blocks in CBC mode with PKCS #7 padding. The caller supplies the key
// (16, 24 or 32 bytes: AES-128, -192 or -256) and the 16-byte IV; neither is kept.

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace engine {

class CipherError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using Bytes = std::vector<std::uint8_t>;

class AesCbc {
  public:
    // Throws CipherError for a key or IV of the wrong size.
    static Bytes Encrypt(std::string_view plain, const Bytes& key, const Bytes& iv);
    // Throws CipherError for a wrong key or IV size, a cipher text that is not a whole
    // number of blocks, or padding that does not check (a wrong key or IV, or damage).
    static Bytes Decrypt(const Bytes& cipher, const Bytes& key, const Bytes& iv);
};

}  // namespace engine
