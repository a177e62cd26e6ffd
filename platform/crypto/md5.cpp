/*
 * Computes MD5 digests of memory or of a file through a small wrapper over an OpenSSL context. A
 * Digest takes its bytes by Add, in any number of pieces, and Finish ends it, so each digest needs
 * an object of its own.
 */
#include "platform/crypto/md5.h"

#include <openssl/evp.h>
#include <openssl/md5.h>

#include "platform/crypto/encoding.h"
#include "platform/crypto/openssl.h"
#include "platform/storage/files.h"

namespace tf {
namespace {

class Digest {
public:
    Digest() { openssl::Check(EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr) == 1, "MD5 is not available"); }

    void Add(std::string_view bytes) { EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()); }

    std::string Finish() {
        std::string digest(MD5_DIGEST_LENGTH, '\0');
        EVP_DigestFinal_ex(context_.get(), openssl::Output(digest), nullptr);
        return digest;
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_ = openssl::Own(EVP_MD_CTX_new(), EVP_MD_CTX_free);
};

}  // namespace

std::string Md5(std::string_view bytes) {
    Digest digest;
    digest.Add(bytes);
    return digest.Finish();
}

std::string Md5Hex(std::string_view bytes) {
    return HexEncode(Md5(bytes));
}

std::string Md5HexOfFile(const std::filesystem::path& path) {
    // A default stop_token can never be asked to stop, so the optional always holds a value here.
    return *Md5HexOfFile(path, std::stop_token());
}

std::optional<std::string> Md5HexOfFile(const std::filesystem::path& path, const std::stop_token& stop) {
    struct GivenUp {};
    Digest digest;
    try {
        files::ReadInPieces(path, [&](std::string_view piece) {
            // Throwing is how the callback leaves the read early. GivenUp is a type of its own, so
            // that errors of the read still reach the caller.
            if (stop.stop_requested()) throw GivenUp();
            digest.Add(piece);
        });
    } catch (const GivenUp&) {
        return std::nullopt;
    }
    return HexEncode(digest.Finish());
}

}  // namespace tf
