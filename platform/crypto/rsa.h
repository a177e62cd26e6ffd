// RSA signatures of MD5 digests, in PKCS #1 v1.5 form. Keys that cannot be read throw.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_pkey_st;

namespace tf {

class RsaPublicKey {
public:
    // Reads an RSAKeyValue element, whose Modulus and Exponent are in Base64.
    static RsaPublicKey FromXml(std::string_view xml);

    bool VerifyMd5(std::string_view digest, std::string_view signature) const;

private:
    std::shared_ptr<evp_pkey_st> key_;
};

class RsaPrivateKey {
public:
    static RsaPrivateKey Generate(unsigned bits);
    static RsaPrivateKey FromPem(std::string_view pem);

    std::string ToPem() const;
    // What RsaPublicKey::FromXml reads.
    std::string PublicXml() const;
    std::string SignMd5(std::string_view digest) const;

private:
    std::shared_ptr<evp_pkey_st> key_;
};

}  // namespace tf
