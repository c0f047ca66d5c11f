/*
 * Checks AES in CBC mode against a published vector, by round trips over all key sizes, and by the
 * errors for unusable input. Encryption takes text and returns bytes, and decryption returns
 * bytes, so small helpers convert between hex, patterned bytes and text. Failures are reported by
 * throwing CipherError, and the tests compare the whole message, so its wording is part of what is
 * fixed here.
 */
#include "engine/platform/cipher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::AesCbc;
using engine::Bytes;
using engine::CipherError;

// Turns each pair of digits into one byte, so "2b7e" gives 0x2b, 0x7e. The loop needs a complete
// pair, so an odd last digit is dropped.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// Gives a repeatable pattern that counts up from the start value: Filled(16, 100) holds 100 to
// 115. The cast wraps values past 255 round to 0.
Bytes Filled(size_t size, std::uint8_t start) {
    Bytes out(size);
    for (size_t i = 0; i < size; ++i)
        out[i] = static_cast<std::uint8_t>(start + i);
    return out;
}

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(AesCbc, MatchesThePublishedCbcVectorAndPadsAWholeBlock) {
    // NIST SP 800-38A, F.2.1 (CBC-AES128), first block.
    Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    Bytes cipher = AesCbc::Encrypt(Text(plain), key, iv);
    ASSERT_EQ(cipher.size(), 32u);  // a full block of padding follows a whole block
    // Only the first block is compared with the vector, which has no padding; the second block
    // holds the padding alone.
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 16),
              FromHex("7649abac8119b246cee98e9b12e9197d"));
    EXPECT_EQ(AesCbc::Decrypt(cipher, key, iv), plain);
}

TEST(AesCbc, RoundTripsEveryKeySizeAndTextLength) {
    const Bytes iv = Filled(16, 100);
    for (size_t keySize : {16u, 24u, 32u}) {
        const Bytes key = Filled(keySize, 1);
        for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 100u}) {
            std::string plain(length, 'a');
            for (size_t i = 0; i < length; ++i)
                plain[i] = static_cast<char>('a' + i % 26);
            Bytes cipher = AesCbc::Encrypt(plain, key, iv);
            // Padding adds at least one byte, so the size goes up to the next multiple of 16: 15
            // gives 16, 16 gives 32 and 100 gives 112.
            EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16) << keySize << "/" << length;
            EXPECT_EQ(Text(AesCbc::Decrypt(cipher, key, iv)), plain) << keySize << "/" << length;
        }
    }
    // "Here is some data to encrypt!" under AES-256 comes back unchanged too.
    Bytes key = Filled(32, 7);
    EXPECT_EQ(
        Text(AesCbc::Decrypt(AesCbc::Encrypt("Here is some data to encrypt!", key, iv), key, iv)),
        "Here is some data to encrypt!");
}

TEST(AesCbc, RefusesWrongSizesAndBadPaddingWithAClearError) {
    const Bytes key = Filled(16, 1);
    const Bytes iv = Filled(16, 2);
    // The text has 11 bytes, so the cipher text is a single block ending in 5 bytes of padding.
    const Bytes good = AesCbc::Encrypt("secret text", key, iv);
    Bytes damagedLast = good;
    // Changing one byte of a cipher block scrambles the whole block when it is decrypted,
    // including the padding.
    damagedLast.back() ^= 0x55;
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string error;
    } cases[] = {
        {"short key", [&] { AesCbc::Encrypt("x", Filled(15, 0), iv); },
         "Key must be 16, 24 or 32 bytes, got 15"},
        {"empty key", [&] { AesCbc::Decrypt(good, {}, iv); },
         "Key must be 16, 24 or 32 bytes, got 0"},
        {"short IV", [&] { AesCbc::Encrypt("x", key, Filled(8, 0)); },
         "IV must be 16 bytes, got 8"},
        {"partial block", [&] { AesCbc::Decrypt(Bytes(17, 0), key, iv); },
         "cipher text must be a whole number of 16-byte blocks, got 17 bytes"},
        {"no cipher text", [&] { AesCbc::Decrypt({}, key, iv); },
         "cipher text must be a whole number of 16-byte blocks, got 0 bytes"},
        {"wrong key", [&] { AesCbc::Decrypt(good, Filled(16, 9), iv); },
         "bad padding: wrong key or IV, or damaged cipher text"},
        {"damaged", [&] { AesCbc::Decrypt(damagedLast, key, iv); },
         "bad padding: wrong key or IV, or damaged cipher text"},
    };
    // A wrong key can by chance leave valid-looking padding, but the keys, IV and text are fixed,
    // so the outcome is the same on each run.
    for (const Case& c : cases) {
        try {
            c.call();
            // Without this line, a call that returns normally would pass unnoticed.
            ADD_FAILURE() << c.name << " did not throw";
        } catch (const CipherError& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.name;
        }
    }
}

}  // namespace
