/*
 * Looks parameters up in written order, so the first of two equal names wins.
 */
#include "platform/vn/script/ScriptLine.h"

namespace orvane {

const ScriptArgument* ScriptLine::FindParameter(std::string_view name) const {
    for (const ScriptParameter& parameter : parameters) {
        if (parameter.name == name) return &parameter.value;
    }
    return nullptr;
}

}  // namespace orvane
