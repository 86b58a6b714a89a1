/*
 * Extracts a class's bare name from its type information.
 */
#include "ads/singleton_mono.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace singleton_detail {

std::string simpleTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates the result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // "a::b::Name" becomes "Name".
  auto colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace singleton_detail
