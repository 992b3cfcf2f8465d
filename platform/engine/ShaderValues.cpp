#include "platform/engine/ShaderValues.h"

#include "platform/engine/StaticState.h"

namespace orvane {

namespace {
const bool registered = StaticState::OnReset([] { ShaderValues::Current().Clear(); });
}  // namespace

ShaderValues& ShaderValues::Current() {
    (void)registered;
    static ShaderValues values;
    return values;
}

std::optional<ShaderValues::Value> ShaderValues::Global(const std::string& name) const {
    auto found = globals_.find(name);
    if (found == globals_.end()) return std::nullopt;
    return found->second;
}

std::optional<ShaderValues::Value> ShaderValues::MaterialValue(const std::string& material, const std::string& name) const {
    auto of = materials_.find(material);
    if (of == materials_.end()) return std::nullopt;
    auto found = of->second.find(name);
    if (found == of->second.end()) return std::nullopt;
    return found->second;
}

void ShaderValues::Clear() {
    globals_.clear();
    materials_.clear();
}

}  // namespace orvane
