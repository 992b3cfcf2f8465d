#pragma once
// Printable full type names ("orvane::BalanceService") for log lines and state-record keys.
#include <string>
#include <typeinfo>

namespace orvane {

std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace orvane
