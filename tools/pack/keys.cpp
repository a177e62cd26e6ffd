/*
 * Loads the signing key and the AES secrets from a folder and uses them to sign and encrypt
 * content. LoadOrMake first writes whichever file is missing, then reads both back from disk, so
 * that new and existing secrets pass the same checks. Protect relies on those checks having been
 * made.
 */
#include "tools/pack/keys.h"

#include <nlohmann/json.hpp>

#include "platform/crypto/aes.h"
#include "platform/crypto/encoding.h"
#include "platform/crypto/md5.h"
#include "platform/storage/files.h"

namespace pack {
namespace {

// The file format has room for exactly this.
constexpr unsigned kKeyBits = 1024;
// As Base64 this fills the AES key.
constexpr size_t kPasswordBytes = 12;

std::string NewSecrets() {
    // Base64 turns the 12 bytes into 16 characters, and those characters are themselves the
    // password.
    const Json secrets = {{"resourcePassword", tf::Base64Encode(tf::RandomBytes(kPasswordBytes))},
                          {"resourceIv", tf::HexEncode(tf::RandomBytes(tf::AesCipher::kBlockSize))}};
    return secrets.dump(2) + "\n";
}

}  // namespace

Keys Keys::LoadOrMake(const Path& folder) {
    if (!tf::files::IsFolder(folder)) {
        tf::files::MakeFolder(folder);
        // Done before any secret is written into the folder. One that already exists keeps its
        // permissions.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
    const Path keyFile = folder / "private.pem";
    const Path secretsFile = folder / "secrets.json";
    if (!tf::files::IsFile(keyFile)) tf::files::Write(keyFile, tf::RsaPrivateKey::Generate(kKeyBits).ToPem());
    if (!tf::files::IsFile(secretsFile)) tf::files::Write(secretsFile, NewSecrets());

    Keys keys;
    Within(keyFile, [&] {
        keys.signer = tf::RsaPrivateKey::FromPem(tf::files::Read(keyFile));
        // A signature is as long as its key, so a trial one must have 128 bytes.
        if (keys.signer.SignMd5(tf::Md5("")).size() * 8 != kKeyBits) throw std::runtime_error("not a 1024-bit key");
    });
    const Json secrets = ReadJson(secretsFile);
    Within(secretsFile, [&] {
        keys.password = secrets.at("resourcePassword");
        keys.ivHex = secrets.at("resourceIv");
        // Text that does not decode counts as empty, and so fails here too.
        if (tf::HexDecode(keys.ivHex).value_or("").size() != tf::AesCipher::kBlockSize) {
            throw std::runtime_error("resourceIv is not 32 hexadecimal digits");
        }
    });
    return keys;
}

std::string Keys::Protect(std::string_view plain) const {
    const std::string body = tf::AesCipher(password, tf::HexDecode(ivHex).value()).Encrypt(plain);
    // The signature covers the encrypted text, so a reader can check it before decrypting.
    return signer.SignMd5(tf::Md5(body)) + body;
}

}  // namespace pack
