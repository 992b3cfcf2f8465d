/*
 * Keeps the last filter handed to the object and applies it again on each Update, through the
 * static overload that does the three global writes and touches no kept state.
 */
#include "story/ShaderUpdater.h"

#include "platform/engine/ShaderValues.h"

namespace orvane {

void ShaderUpdater::Update() {
    if (filter_) ApplyFilter(*filter_);
}

void ShaderUpdater::ApplyFilter(const BackgroundFilter& filter) {
    filter_ = filter;
    ApplyFilter(filter.Texture, static_cast<int>(filter.Filter), filter.Alpha);
}

void ShaderUpdater::ApplyFilter(const std::string& texture, int filterID, float alpha) {
    auto& values = ShaderValues::Current();
    values.SetGlobalTexture(BackgroundFiltersService::kSecondTex, texture);
    values.SetGlobalFloat(BackgroundFiltersService::kFilterID, static_cast<float>(filterID));
    values.SetGlobalFloat(BackgroundFiltersService::kAlphaFilter, alpha);
}

void ShaderUpdater::ApplyDefaultFilter() {
    // Without the reset, the next Update would write the old filter again.
    filter_.reset();
    ApplyFilter({}, 0, 0);
}

}  // namespace orvane
