/*
 * Fills a drop-down with locale tags and passes a user's pick to the localization manager.
 */
#include "platform/vn/ui/LanguageDropdown.h"

#include <algorithm>

#include "platform/vn/Engine.h"
#include "platform/vn/LocalizationManager.h"

namespace orvane {

LanguageDropdown::LanguageDropdown(std::string name) : Dropdown(std::move(name)) {
    // The option text is the tag itself. Changes raised while Refresh runs are ignored, or showing
    // the selected locale would select it again.
    changed_ = OnValueChanged().Subscribe([this](int) {
        if (refreshing_) return;
        auto* localization = Engine::TryGetService<LocalizationManager>();
        const std::string tag = SelectedText();
        if (localization && !tag.empty()) localization->SelectLocaleAsync(tag).Forget();
    });
    Refresh();
}

void LanguageDropdown::Refresh() {
    auto* localization = Engine::TryGetService<LocalizationManager>();
    if (!localization) return;
    refreshing_ = true;
    auto locales = localization->AvailableLocales();
    auto selected = std::find(locales.begin(), locales.end(), localization->SelectedLocale());
    // Worked out before the list is moved away. An unlisted locale shows the first entry.
    const int index = selected == locales.end() ? 0 : static_cast<int>(selected - locales.begin());
    SetOptions(std::move(locales));
    SetValue(index);
    refreshing_ = false;
}

}  // namespace orvane
