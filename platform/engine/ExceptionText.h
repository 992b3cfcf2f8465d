#pragma once
// The message of a caught failure, for log lines.
#include <exception>
#include <string>

namespace orvane {

inline std::string ExceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace orvane
