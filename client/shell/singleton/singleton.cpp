#include "client/shell/singleton/singleton.h"

#include <cstdlib>

#include <cxxabi.h>

std::string ClassName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    const std::string name = readable ? readable.get() : type.name();
    return name.substr(name.rfind(':') + 1);
}
