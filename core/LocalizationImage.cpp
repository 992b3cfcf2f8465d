/*
 * Chooses a sprite path by locale, once on Attach and again on each change of locale. Localize
 * asks ResolveLocale which listed locale serves the wanted one, then takes that entry's sprite.
 */
#include "core/LocalizationImage.h"

#include <algorithm>

#include "platform/vn/LocalizationManager.h"

namespace orvane {

LocalizationImage::LocalizationImage(std::string name, std::vector<LanguageSprite> languageSprites)
    : Image(std::move(name)), languageSprites_(std::move(languageSprites)) {}

void LocalizationImage::Attach(LocalizationManager* localizationManager) {
    // Dropping the old subscription first means a second Attach replaces the manager rather than
    // following two.
    Detach();
    if (!localizationManager) return;
    Localize(localizationManager->SelectedLocale());
    localeChanged_ = localizationManager->LocaleChanged().Subscribe([this](const std::string& locale) { Localize(locale); });
}

void LocalizationImage::Detach() { localeChanged_ = {}; }

bool LocalizationImage::Has(const std::string& locale) const {
    return std::any_of(languageSprites_.begin(), languageSprites_.end(),
                       [&](const LanguageSprite& entry) { return entry.locale == locale; });
}

std::string LocalizationImage::ResolveLocale(const std::string& locale) const {
    // Candidates in order: "uk" tries "uk", "ru", "en", and "fr" tries "fr", "en". For "en" the
    // list holds it twice, which changes nothing.
    std::vector<std::string> tries{locale};
    if (std::find(ruLocales_.begin(), ruLocales_.end(), locale) != ruLocales_.end()) tries.push_back("ru");
    tries.push_back("en");
    for (const auto& candidate : tries) {
        if (Has(candidate)) return candidate;
    }
    return {};
}

void LocalizationImage::Localize(const std::string& locale) {
    auto resolved = ResolveLocale(locale);
    for (const auto& entry : languageSprites_) {
        if (entry.locale == resolved) {
            SetSpritePath(entry.sprite);
            return;
        }
    }
    // When nothing resolved, the path is cleared so that the former locale's picture does not
    // stay.
    SetSpritePath({});
}

}  // namespace orvane
