#pragma once
// Holds a scene's own filter in the global shader values: while it has one, it writes the filter's
// texture, kind and strength every frame (the shadow values are left to the background's filter),
// so in such a scene its filter wins over the background's for those three.
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "story/BackgroundFiltersService.h"

namespace orvane {

class ShaderUpdater final : public Component {
public:
    explicit ShaderUpdater(std::optional<BackgroundFilter> filter = std::nullopt) : filter_(std::move(filter)) {}

    void ApplyFilter(const BackgroundFilter& filter);
    static void ApplyFilter(const std::string& texture, int filterID, float alpha);
    // No filter of its own any more; the three values are cleared.
    void ApplyDefaultFilter();

    const std::optional<BackgroundFilter>& Filter() const { return filter_; }

protected:
    void Update() override;

private:
    std::optional<BackgroundFilter> filter_;
};

}  // namespace orvane
