// The secrets that protect scripts and data: "private.pem", and the password and IV in "secrets.json".
#pragma once

#include <string>
#include <string_view>

#include "platform/crypto/rsa.h"
#include "tools/pack/source.h"

namespace pack {

struct Keys {
    // Makes whichever of the two files is missing.
    static Keys LoadOrMake(const Path& folder);

    // The signature, then the encrypted text.
    std::string Protect(std::string_view plain) const;

    tf::RsaPrivateKey signer;
    std::string password;
    std::string ivHex;
};

}  // namespace pack
