/*
 * Reduces a type's compiler-mangled name to its bare class name, falling back to the raw name when
 * demangling fails: "qt::Foo" gives "Foo".
 */
#include "core/Singleton.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace qt {

std::string ManagerTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace qt
