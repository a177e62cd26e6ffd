/*
 * Vouches for a protected file by an RSA signature over the MD5 hash of its body, and only then
 * decrypts the body. Create must run first: it fills the key and the cipher from the content and
 * the settings, and Decode only reads them. Decode cuts the data in two, has the hash of the body
 * checked against the signature and passes the body on to the cipher.
 */
#include "client/shell/files/file_decoder.h"

#include <stdexcept>

#include "client/shell/files/file_system.h"
#include "client/shell/log/log.h"
#include "platform/crypto/encoding.h"
#include "platform/crypto/md5.h"
#include "platform/host/settings.h"

namespace {

constexpr size_t kSignatureSize = 128;

std::string ReadPublicKey(const std::string& path) {
    const auto fileSystem = FileSystem::Current();
    const std::optional<std::string> key =
        FileDecoder::KeyMayBePatched() ? fileSystem->LoadBytes(path) : fileSystem->LoadShippedBytes(path);
    if (!key) throw std::runtime_error(path + " is missing");
    return *key;
}

std::string ReadIv() {
    // Text that cannot be decoded becomes an empty string, so the size test refuses it along with
    // an IV of the wrong length.
    std::string iv = tf::HexDecode(tf::Settings::Text("resourceIv")).value_or("");
    if (iv.size() != tf::AesCipher::kBlockSize) {
        throw std::runtime_error("the setting resourceIv is not 32 hexadecimal digits");
    }
    return iv;
}

}  // namespace

void FileDecoder::Create(const std::string& publicKeyPath, std::string_view password) {
    LoggingFailure("[decode] can not found rsa key, exception: ", [&] {
        // The IV comes first: a verifier without a decrypter would pass a file's signature and then fail on its body.
        const std::string iv = ReadIv();
        const std::string key = ReadPublicKey(publicKeyPath);
        // Made before the key is read into it: a key that cannot be read then fails every signature check.
        hasVerifier_ = true;
        rsa_ = tf::RsaPublicKey::FromXml(key);
        cipher_.emplace(password, iv);
    });
}

bool FileDecoder::KeyMayBePatched() {
    return tf::Settings::Flag("allowPatchedPublicKey");
}

std::optional<std::string> FileDecoder::Decode(std::string_view filename,
                                               const std::optional<std::string>& data) const {
    if (!data) return std::nullopt;
    if (!hasVerifier_) {
        Log::LogError("[decode] rsa key is null");
        return std::nullopt;
    }
    // substr stops at the end of the data, so short data does not throw: 100 bytes give a
    // signature of 100 and an empty body, and are refused below. Of 144 bytes, 16 are left as the
    // body.
    const std::string_view signature = std::string_view(*data).substr(0, kSignatureSize);
    const std::string_view body = std::string_view(*data).substr(signature.size());
    // rsa_ is tested first because it is dereferenced later in the same condition.
    if (!rsa_ || signature.size() < kSignatureSize || !SignatureDeformatter(*rsa_, getFileHash(body), signature)) {
        Log::LogError("[decode] file sig check error: " + std::string(filename));
        return std::nullopt;
    }
    return AESDecrypt(body);
}

std::string FileDecoder::getFileHash(std::string_view data) {
    return tf::Md5(data);
}

bool FileDecoder::SignatureDeformatter(const tf::RsaPublicKey& rsa, std::string_view digest,
                                       std::string_view signature) {
    return rsa.VerifyMd5(digest, signature);
}

std::string FileDecoder::AESDecrypt(std::string_view encryptedData) const {
    return cipher_.value().Decrypt(encryptedData);
}
