// AES-128 in CBC mode with PKCS #7 padding, and the random bytes that keys are made of.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tf {

class AesCipher {
public:
    static constexpr size_t kBlockSize = 16;

    // The key is the password, cut or padded with zero bytes to one block. Throws unless `iv` is one block.
    AesCipher(std::string_view password, std::string_view iv);

    std::string Encrypt(std::string_view plain) const;
    // Throws when the length or the padding is wrong.
    std::string Decrypt(std::string_view encrypted) const;

private:
    std::string Run(std::string_view input, bool encrypt) const;

    std::string key_;
    std::string iv_;
};

// From the system's secure generator.
std::string RandomBytes(size_t count);

}  // namespace tf
