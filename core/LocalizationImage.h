#pragma once
// A picture that follows the player's language: each entry of the list gives a locale's picture.
// A locale without an entry of its own falls back to "ru" when it is one of the locales read in
// Russian ("uk"), else to "en"; when that fallback has no entry either, the next one is tried, so
// a listed picture is always found when there is any ("uk" -> "ru" -> "en").
#include <string>
#include <vector>

#include "platform/tasks/Subscription.h"
#include "platform/ui/Image.h"

namespace orvane {

class LocalizationManager;

struct LanguageSprite {
    std::string locale;
    std::string sprite;
};

class LocalizationImage : public Image {
public:
    LocalizationImage(std::string name, std::vector<LanguageSprite> languageSprites);

    // Shows the selected locale's picture and follows every change; null leaves it as it is.
    void Attach(LocalizationManager* localizationManager);
    void Detach();

    void Localize(const std::string& locale);
    // The entry's locale that serves `locale`; empty when the list has none that does.
    std::string ResolveLocale(const std::string& locale) const;

    const std::vector<LanguageSprite>& LanguageSprites() const { return languageSprites_; }

private:
    bool Has(const std::string& locale) const;

    std::vector<LanguageSprite> languageSprites_;
    const std::vector<std::string> ruLocales_{"uk"};
    Subscription localeChanged_;
};

}  // namespace orvane
