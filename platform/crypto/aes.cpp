/*
 * Encrypts and decrypts with AES-128 in CBC mode through OpenSSL, and draws random bytes from it.
 * Both directions share Run, which differs only by a flag.
 */
#include "platform/crypto/aes.h"

#include <climits>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/crypto/openssl.h"

namespace tf {

using openssl::Check;
using openssl::Input;
using openssl::Output;

AesCipher::AesCipher(std::string_view password, std::string_view iv) : key_(password), iv_(iv) {
    Check(iv.size() == kBlockSize, "an AES initialisation vector must be 16 bytes");
    key_.resize(kBlockSize, '\0');
}

std::string AesCipher::Encrypt(std::string_view plain) const {
    return Run(plain, true);
}

std::string AesCipher::Decrypt(std::string_view encrypted) const {
    return Run(encrypted, false);
}

std::string AesCipher::Run(std::string_view input, bool encrypt) const {
    // OpenSSL takes lengths as int, and the output needs one block more than the input.
    Check(input.size() < INT_MAX - kBlockSize, "too much data for AES");
    const auto context = openssl::Own(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    Check(EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, Input(key_), Input(iv_), encrypt) == 1,
          "AES is not available");

    // Padding adds 1 to 16 bytes: 5 bytes encrypt to 16, and 16 to 32.
    std::string output(input.size() + kBlockSize, '\0');
    int body = 0;
    int tail = 0;
    // When decrypting, the last block is held back until the final call has checked its padding.
    // For 20 bytes of text in 32 encrypted ones, body is 16 and tail 4.
    Check(EVP_CipherUpdate(context.get(), Output(output), &body, Input(input), static_cast<int>(input.size())) == 1 &&
              EVP_CipherFinal_ex(context.get(), Output(output) + body, &tail) == 1,
          "the encrypted data has a wrong length or padding");
    output.resize(body + tail);
    return output;
}

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    Check(RAND_bytes(Output(bytes), static_cast<int>(count)) == 1, "the system gives no random bytes");
    return bytes;
}

}  // namespace tf
