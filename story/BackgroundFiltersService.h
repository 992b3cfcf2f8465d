#pragma once
// Each story background may come with a filter: a texture, a blend kind and a strength for the
// characters in front of it, and a shadow texture with its strength for the background itself.
// The filters are JSON assets under "BackgroundFilters/", named after the background. Showing a
// background publishes its filter as global shader values (none clears them); the filter in use
// travels with every game save.
//
// A filter asset anywhere but directly under the prefix, or one that does not read, is skipped
// with a warning; the others still load. Two assets of one name: the later wins, with a warning.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/vn/Engine.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/IStatefulService.h"

namespace orvane {

struct BackgroundFilter {
    enum class FilterType { None = 0, Multiply = 1, LinearLight = 2, SoftLight = 3 };

    std::string Name;
    std::string Texture;  // resource path; empty for none
    FilterType Filter = FilterType::None;
    float Alpha = 0;
    std::string ShadowTexture;
    float ShadowAlpha = 0;

    static BackgroundFilter FromJson(std::string name, const nlohmann::json& json);
};

class BackgroundFiltersService final : public EngineService, public IStatefulService {
public:
    static constexpr const char* kDefaultPathPrefix = "BackgroundFilters";
    // The global shader values, in the order they are written.
    static constexpr const char* kSecondTex = "_SecondTex";
    static constexpr const char* kShadowTex = "_ShadowTex";
    static constexpr const char* kFilterID = "_FilterID";
    static constexpr const char* kAlphaFilter = "_AlphaFilter";
    static constexpr const char* kAlphaShadowFilter = "_AlphaShadowFilter";

    struct Settings {
        std::string Filter;  // the filter's name; empty for none
    };

    Task<> InitializeAsync() override;
    void DestroyService() override;

    void CreateDictionaryFilters();
    // The filter of that background, or none (values cleared) when it has none.
    void ApplyFilter(const std::string& backgroundName);
    void ApplyFilter(const BackgroundFilter& filter);
    void ApplyDefaultFilter();

    const BackgroundFilter* CurrentFilter() const { return filter_ ? &*filter_ : nullptr; }
    const std::map<std::string, BackgroundFilter>& Filters() const { return filters_; }

    bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Game; }
    void SaveServiceState(StateStore& store) override;
    void LoadServiceState(const StateStore& store) override;

private:
    static void WriteValues(const std::string& texture, const std::string& shadowTexture, int filterID, float alpha,
                            float shadowAlpha);

    std::map<std::string, BackgroundFilter> filters_;
    std::optional<BackgroundFilter> filter_;
    Engine::TaskHandle loadTask_;
};

void to_json(nlohmann::json& json, const BackgroundFiltersService::Settings& settings);
void from_json(const nlohmann::json& json, BackgroundFiltersService::Settings& settings);

}  // namespace orvane
