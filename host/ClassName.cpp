/*
 * Demangles a type's name through the C++ ABI and keeps what follows the last "::"; the raw name
 * serves if demangling fails.
 */
#include "ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace host {

std::string shortClassName(const std::type_info& type) {
    int status = 0;
    // The buffer comes from malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string full = status == 0 && name ? name.get() : type.name();
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace host
