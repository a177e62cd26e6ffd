// Ownership and error handling for the sources of this folder that call OpenSSL.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <openssl/err.h>

namespace tf::openssl {

inline void Check(bool ok, const char* failure) {
    if (ok) return;
    ERR_clear_error();
    throw std::runtime_error(failure);
}

template <typename T, typename Free>
std::unique_ptr<T, Free> Own(T* object, Free free, const char* failure = "out of memory") {
    Check(object != nullptr, failure);
    return {object, free};
}

inline const unsigned char* Input(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

inline unsigned char* Output(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

}  // namespace tf::openssl
