/*
 * Loads the background filters into a map keyed by background name and publishes one at a time as
 * global shader values. Loading is queued as a post-initialization task; until it has run the map
 * is empty, and a lookup by name clears the values. Applying or clearing updates filter_ first and
 * then writes all five values, so the remembered filter and the shader agree. A save holds just
 * the name, which loading looks up in the map again.
 */
#include "story/BackgroundFiltersService.h"

#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ShaderValues.h"

namespace orvane {

namespace {

// Accepts a number or the exact, case-sensitive name: 2 and "LinearLight" give the same kind. 4,
// "multiply" and 2.0 all reach the throw, the last because a JSON float does not count as an
// integer even when whole.
BackgroundFilter::FilterType ParseFilterType(const nlohmann::json& value) {
    static const std::map<std::string, BackgroundFilter::FilterType> names = {
        {"None", BackgroundFilter::FilterType::None},
        {"Multiply", BackgroundFilter::FilterType::Multiply},
        {"LinearLight", BackgroundFilter::FilterType::LinearLight},
        {"SoftLight", BackgroundFilter::FilterType::SoftLight},
    };
    if (value.is_number_integer()) {
        const int number = value.get<int>();
        // The upper bound is the last value of FilterType, so a new kind needs a wider range here
        // as well as a name in the map.
        if (number >= 0 && number <= 3) return static_cast<BackgroundFilter::FilterType>(number);
    } else if (value.is_string()) {
        auto found = names.find(value.get<std::string>());
        if (found != names.end()) return found->second;
    }
    throw std::invalid_argument("unknown filter kind " + value.dump());
}

// An absent key counts as 0. Both ends are allowed: 0 and 1 pass, 1.2 throws, and text in place of
// a number throws from the JSON library.
float Strength(const nlohmann::json& json, const char* key) {
    const float value = json.value(key, 0.0f);
    if (value < 0 || value > 1) throw std::invalid_argument(std::string(key) + " is outside 0 to 1");
    return value;
}

}  // namespace

BackgroundFilter BackgroundFilter::FromJson(std::string name, const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("a filter is an object");
    BackgroundFilter filter;
    filter.Name = std::move(name);
    filter.Texture = json.value("texture", "");
    filter.Filter = ParseFilterType(json.value("filter", nlohmann::json("None")));
    filter.Alpha = Strength(json, "alpha");
    filter.ShadowTexture = json.value("shadowTexture", "");
    filter.ShadowAlpha = Strength(json, "shadowAlpha");
    return filter;
}

Task<> BackgroundFiltersService::InitializeAsync() {
    // The task captures this, so its handle is kept for DestroyService to withdraw.
    loadTask_ = Engine::AddPostInitializationTask([this]() -> Task<> {
        CreateDictionaryFilters();
        co_return;
    });
    co_return;
}

void BackgroundFiltersService::DestroyService() {
    if (loadTask_.IsValid()) Engine::RemovePostInitializationTask(std::exchange(loadTask_, {}));
    filters_.clear();
}

void BackgroundFiltersService::CreateDictionaryFilters() {
    const std::string prefix = std::string(kDefaultPathPrefix) + "/";
    for (const auto& path : Resources::ListPaths(kDefaultPathPrefix)) {
        // Keyed by the name directly under the prefix; anything deeper is not a filter of a background.
        const std::string name = path.starts_with(prefix) ? path.substr(prefix.size()) : std::string();
        if (name.empty() || name.find('/') != std::string::npos) {
            Log::Warning("Background filter '" + path + "' is not directly under " + kDefaultPathPrefix + "; skipped");
            continue;
        }
        // Each asset has its own try, so a failure costs that asset alone. filters_ is written
        // after parsing has succeeded, so a broken asset cannot replace a filter loaded earlier.
        try {
            auto json = Resources::LoadJson(path);
            if (!json) throw std::invalid_argument("it does not read as JSON");
            auto filter = BackgroundFilter::FromJson(name, *json);
            if (filters_.contains(name)) Log::Warning("Background filter '" + name + "' is defined twice; the later one is used");
            filters_[name] = std::move(filter);
        } catch (const std::exception& error) {
            Log::Warning("Background filter '" + path + "' is skipped: " + error.what());
        }
    }
}

void BackgroundFiltersService::ApplyFilter(const std::string& backgroundName) {
    auto found = filters_.find(backgroundName);
    if (found == filters_.end()) {
        ApplyDefaultFilter();
        return;
    }
    ApplyFilter(found->second);
}

void BackgroundFiltersService::ApplyFilter(const BackgroundFilter& filter) {
    // Kept as a copy, so CurrentFilter() does not depend on the map entry staying in place.
    filter_ = filter;
    WriteValues(filter.Texture, filter.ShadowTexture, static_cast<int>(filter.Filter), filter.Alpha, filter.ShadowAlpha);
}

void BackgroundFiltersService::ApplyDefaultFilter() {
    filter_.reset();
    // Empty texture paths and zero strengths; the filter number 0 is FilterType::None.
    WriteValues({}, {}, 0, 0, 0);
}

void BackgroundFiltersService::WriteValues(const std::string& texture, const std::string& shadowTexture, int filterID,
                                           float alpha, float shadowAlpha) {
    auto& values = ShaderValues::Current();
    values.SetGlobalTexture(kSecondTex, texture);
    values.SetGlobalTexture(kShadowTex, shadowTexture);
    values.SetGlobalFloat(kFilterID, static_cast<float>(filterID));
    values.SetGlobalFloat(kAlphaFilter, alpha);
    values.SetGlobalFloat(kAlphaShadowFilter, shadowAlpha);
}

void BackgroundFiltersService::SaveServiceState(StateStore& store) {
    store.SetRecord(Settings{filter_ ? filter_->Name : std::string()});
}

void BackgroundFiltersService::LoadServiceState(const StateStore& store) {
    auto settings = store.TryGetRecord<Settings>();
    if (!settings || settings->Filter.empty()) {
        ApplyDefaultFilter();
        return;
    }
    // Saved by name, so a later run finds the same asset; a filter since removed clears.
    ApplyFilter(settings->Filter);
}

void to_json(nlohmann::json& json, const BackgroundFiltersService::Settings& settings) { json = {{"Filter", settings.Filter}}; }

void from_json(const nlohmann::json& json, BackgroundFiltersService::Settings& settings) {
    // A record that is not an object reads as no filter, while a "Filter" that is present but not
    // text throws.
    settings.Filter = json.is_object() ? json.value("Filter", "") : "";
}

}  // namespace orvane
