/*
 * Stores shader values in four independent maps: globals, material values, material shaders and
 * material keywords. Setters create entries as needed, while the lookups use find, so asking for
 * an unknown name adds nothing that a renderer walking the maps would see. One shared instance
 * serves the game and is emptied by StaticState::ResetAll.
 */
#include "platform/engine/ShaderValues.h"

#include "platform/engine/StaticState.h"

namespace orvane {

namespace {
// Runs during static initialisation and only stores the callback; the instance is first touched
// when a reset or a caller asks for it.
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

std::string ShaderValues::MaterialShader(const std::string& material) const {
    auto found = shaders_.find(material);
    return found == shaders_.end() ? std::string() : found->second;
}

// Disabling a keyword on an unknown material adds no entry. Erasing the last keyword leaves an
// empty set, which reads the same as no entry.
void ShaderValues::SetMaterialKeyword(const std::string& material, const std::string& keyword, bool enabled) {
    if (enabled) keywords_[material].insert(keyword);
    else if (auto found = keywords_.find(material); found != keywords_.end()) found->second.erase(keyword);
}

bool ShaderValues::IsMaterialKeywordEnabled(const std::string& material, const std::string& keyword) const {
    auto found = keywords_.find(material);
    return found != keywords_.end() && found->second.contains(keyword);
}

void ShaderValues::Clear() {
    globals_.clear();
    materials_.clear();
    shaders_.clear();
    keywords_.clear();
}

}  // namespace orvane
