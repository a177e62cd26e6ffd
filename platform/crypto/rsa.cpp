/*
 * Reads, writes and uses RSA keys, each held in an OpenSSL EVP_PKEY. A private key is generated or
 * read from PEM, signs, and gives its public half as XML, which FromXml turns back into a key that
 * can verify. Signing and verifying share StartOperation, so both use the same padding and digest
 * type. The caller computes the digest; no message is hashed here.
 */
#include "platform/crypto/rsa.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "platform/crypto/encoding.h"
#include "platform/crypto/openssl.h"

namespace tf {
namespace {

using openssl::Check;
using openssl::Input;
using openssl::Output;
using openssl::Own;

// The text of the first element of that name. Its start tag may have attributes.
std::string_view ElementText(std::string_view xml, const std::string& name) {
    // A missing start tag needs no test of its own: find gives npos, and a search that starts at
    // npos gives npos again, which the check below catches.
    const size_t start = xml.find('>', xml.find("<" + name));
    const size_t end = xml.find("</" + name, start);
    if (end == std::string_view::npos) throw std::runtime_error("the RSA key has no " + name);
    return xml.substr(start + 1, end - start - 1);
}

auto ReadNumber(std::string_view xml, const std::string& name) {
    const std::string bytes = Base64Decode(ElementText(xml, name));
    Check(!bytes.empty(), "the RSA key has an empty number");
    // BN_bin2bn takes the highest byte first: the common exponent "AQAB" is the bytes 1, 0, 1,
    // which make 65537.
    return Own(BN_bin2bn(Input(bytes), static_cast<int>(bytes.size()), nullptr), BN_free);
}

std::string WriteNumber(const EVP_PKEY* key, const char* parameter, const std::string& name) {
    BIGNUM* raw = nullptr;
    EVP_PKEY_get_bn_param(key, parameter, &raw);
    // EVP_PKEY_get_bn_param allocates the number, and `raw` stays null when the key has none, so
    // Own has to come before anything reads it.
    const auto number = Own(raw, BN_free, "the key is not an RSA key");
    std::string bytes(BN_num_bytes(raw), '\0');
    BN_bn2bin(raw, Output(bytes));
    return "<" + name + ">" + Base64Encode(bytes) + "</" + name + ">";
}

auto StartOperation(EVP_PKEY* key, int (*start)(EVP_PKEY_CTX*)) {
    auto context = Own(EVP_PKEY_CTX_new(key, nullptr), EVP_PKEY_CTX_free, "there is no RSA key");
    // Padding and digest can be set only once `start` has chosen signing or verifying, and &&
    // keeps that order. With MD5 set, OpenSSL expects a digest of 16 bytes.
    Check(start(context.get()) == 1 && EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) == 1 &&
              EVP_PKEY_CTX_set_signature_md(context.get(), EVP_md5()) == 1,
          "the key cannot be used for RSA with MD5");
    return context;
}

}  // namespace

RsaPublicKey RsaPublicKey::FromXml(std::string_view xml) {
    const std::string_view keyValue = ElementText(xml, "RSAKeyValue");
    const auto modulus = ReadNumber(keyValue, "Modulus");
    const auto exponent = ReadNumber(keyValue, "Exponent");

    const auto builder = Own(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get());
    OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get());
    // The builder only refers to the numbers until this call copies them, so `modulus` and
    // `exponent` must live until here.
    const auto parameters = Own(OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);
    const auto context = Own(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY* raw = nullptr;
    EVP_PKEY_fromdata_init(context.get());
    EVP_PKEY_fromdata(context.get(), &raw, EVP_PKEY_PUBLIC_KEY, parameters.get());

    RsaPublicKey key;
    key.key_ = Own(raw, EVP_PKEY_free, "the RSA key is not valid");
    return key;
}

bool RsaPublicKey::VerifyMd5(std::string_view digest, std::string_view signature) const {
    const auto context = StartOperation(key_.get(), EVP_PKEY_verify_init);
    const int result = EVP_PKEY_verify(context.get(), Input(signature), signature.size(), Input(digest), digest.size());
    // A failed verification leaves entries in the thread's OpenSSL error queue, where a later call
    // could find them. A mismatch gives 0 and an error a negative value; both count as false.
    ERR_clear_error();
    return result == 1;
}

RsaPrivateKey RsaPrivateKey::Generate(unsigned bits) {
    RsaPrivateKey key;
    key.key_ = Own(EVP_RSA_gen(bits), EVP_PKEY_free, "cannot make an RSA key");
    return key;
}

RsaPrivateKey RsaPrivateKey::FromPem(std::string_view pem) {
    const auto source = Own(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    RsaPrivateKey key;
    key.key_ = Own(PEM_read_bio_PrivateKey(source.get(), nullptr, nullptr, nullptr), EVP_PKEY_free,
                   "not a private key in PEM form");
    return key;
}

std::string RsaPrivateKey::ToPem() const {
    const auto sink = Own(BIO_new(BIO_s_mem()), BIO_free);
    Check(PEM_write_bio_PrivateKey(sink.get(), key_.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "cannot write the RSA key");
    char* text = nullptr;
    const size_t size = BIO_get_mem_data(sink.get(), &text);
    // `text` points into memory that `sink` owns, so the result is copied before the BIO is freed.
    return {text, size};
}

std::string RsaPrivateKey::PublicXml() const {
    return "<RSAKeyValue>" + WriteNumber(key_.get(), OSSL_PKEY_PARAM_RSA_N, "Modulus") +
           WriteNumber(key_.get(), OSSL_PKEY_PARAM_RSA_E, "Exponent") + "</RSAKeyValue>";
}

std::string RsaPrivateKey::SignMd5(std::string_view digest) const {
    const auto context = StartOperation(key_.get(), EVP_PKEY_sign_init);
    // The most that a signature can take: 256 bytes for a 2048-bit key. EVP_PKEY_sign reads `size`
    // as the room available and sets it to the length written.
    size_t size = EVP_PKEY_get_size(key_.get());
    std::string signature(size, '\0');
    Check(EVP_PKEY_sign(context.get(), Output(signature), &size, Input(digest), digest.size()) == 1, "cannot sign");
    signature.resize(size);
    return signature;
}

}  // namespace tf
