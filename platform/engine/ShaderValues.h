#pragma once
// The values the game hands to the shaders: global values by name, and values per material. A
// renderer reads them each frame and draws what it can of them; a headless run only keeps them.
// A texture value is the texture's resource path; an empty path means no texture.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace orvane {

class ShaderValues {
public:
    using Value = std::variant<std::string, float>;  // texture path, or a number

    static ShaderValues& Current();

    void SetGlobalTexture(const std::string& name, std::string texture) { globals_[name] = std::move(texture); }
    void SetGlobalFloat(const std::string& name, float value) { globals_[name] = value; }
    std::optional<Value> Global(const std::string& name) const;
    const std::map<std::string, Value>& Globals() const { return globals_; }

    void SetMaterialFloat(const std::string& material, const std::string& name, float value) {
        materials_[material][name] = value;
    }
    std::optional<Value> MaterialValue(const std::string& material, const std::string& name) const;
    const std::map<std::string, std::map<std::string, Value>>& Materials() const { return materials_; }
    // The shader a material draws with; empty when none was set.
    void SetMaterialShader(const std::string& material, std::string shader) { shaders_[material] = std::move(shader); }
    std::string MaterialShader(const std::string& material) const;
    void SetMaterialKeyword(const std::string& material, const std::string& keyword, bool enabled);
    bool IsMaterialKeywordEnabled(const std::string& material, const std::string& keyword) const;

    void Clear();

private:
    std::map<std::string, Value> globals_;
    std::map<std::string, std::map<std::string, Value>> materials_;
    std::map<std::string, std::string> shaders_;
    std::map<std::string, std::set<std::string>> keywords_;
};

}  // namespace orvane
