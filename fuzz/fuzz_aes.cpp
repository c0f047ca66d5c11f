// AES-CBC decryption of any bytes under any key and IV: no crash, no sanitizer report,
// an error (never a wrong text) for a cipher text that is not whole blocks or whose
// padding does not check, and a text it accepts encrypts back to the same bytes.
// The input is: one byte choosing the key size, the key, the IV, then the cipher text.

#include <stdexcept>

#include "engine/platform/cipher.h"
#include "fuzz/support.h"
#include "server_core/ov_encryption.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    if (size < 1)
        return 0;
    // 16, 24 or 32 bytes, and now and then a wrong size.
    static constexpr std::size_t kKeySizes[] = {16, 24, 32, 16, 24, 32, 15, 0};
    const std::size_t keySize = kKeySizes[data[0] & 7];
    const std::size_t ivSize = (data[0] & 8) ? 16 : (data[0] & 0x10 ? 16 : 8);
    ++data;
    --size;
    if (size < keySize + ivSize)
        return 0;
    const engine::Bytes key(data, data + keySize);
    const engine::Bytes iv(data + keySize, data + keySize + ivSize);
    const engine::Bytes cipher(data + keySize + ivSize, data + size);
    const bool sizesOk = (keySize == 16 || keySize == 24 || keySize == 32) && ivSize == 16;

    engine::Bytes plain;
    try {
        plain = engine::AesCbc::Decrypt(cipher, key, iv);
    } catch (const engine::CipherError&) {
        // The server client's entry refuses the same input the same way.
        try {
            Orvanta::OV_Encryption::DecryptStringFromBytes(cipher, key, iv);
            tavik_fuzz::Check(false, "the server client's entry refuses it too");
        } catch (const engine::CipherError&) {
        } catch (const std::invalid_argument&) {
        }
        return 0;
    }
    tavik_fuzz::Check(sizesOk, "a wrong key or IV size is refused");
    tavik_fuzz::Check(cipher.size() % 16 == 0 && plain.size() < cipher.size() &&
                          plain.size() + 16 >= cipher.size(),
                      "whole blocks and one block of padding at most");
    const std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
    tavik_fuzz::Check(engine::AesCbc::Encrypt(text, key, iv) == cipher,
                      "the text encrypts back to the same bytes");
    if (!text.empty()) {
        tavik_fuzz::Check(Orvanta::OV_Encryption::DecryptStringFromBytes(cipher, key, iv) == text,
                          "the server client's entry reads the same text");
    }
    return 0;
}
