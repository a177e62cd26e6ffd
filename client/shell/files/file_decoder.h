// Checks and decrypts protected files: a 128-byte RSA signature of the rest, then the text in AES-128-CBC.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/aes.h"
#include "platform/crypto/rsa.h"

class FileDecoder {
public:
    // The key vouches for downloaded scripts, so it is read from the shipped content unless the setting
    // "allowPatchedPublicKey" is on. The IV is the setting "resourceIv". A failure is logged, and every file refused:
    // without a key file as having no verifier, with one that cannot be read as failing its signature check.
    void Create(const std::string& publicKeyPath, std::string_view password);
    // Whether a downloaded key may vouch for files: then a file signed with another key may be right all the same.
    static bool KeyMayBePatched();

    // Nothing, with an error logged, when the signature is wrong. Throws when a signed body cannot be decrypted.
    std::optional<std::string> Decode(std::string_view filename, const std::optional<std::string>& data) const;

    static std::string getFileHash(std::string_view data);
    static bool SignatureDeformatter(const tf::RsaPublicKey& rsa, std::string_view digest, std::string_view signature);
    std::string AESDecrypt(std::string_view encryptedData) const;

private:
    bool hasVerifier_ = false;  // also when the key in it could not be read
    std::optional<tf::RsaPublicKey> rsa_;
    std::optional<tf::AesCipher> cipher_;
};
