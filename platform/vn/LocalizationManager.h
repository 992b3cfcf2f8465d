#pragma once
// The locales. Ten are known: en, ru, uk, de, fr, es, pt, ja, ko, zh. "ru" is the source locale:
// the scripts are written in it, so it is always available. Any other locale is available when
// the content has its text folder (content/text/<tag>).
//
// At the start the settings store gives the saved selection. With nothing saved, or a saved locale
// that is no longer available, the selection is "en" when available, else the source locale.
// SelectLocaleAsync switches the text records, refills the localized static fields, keeps the
// selection in the settings store ("SelectedLocale") and saves it, then raises LocaleChanged.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/tasks/Event.h"
#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/IStatefulService.h"

namespace orvane {

class StateManager;
class TextManager;

class LocalizationManager : public EngineService, public IStatefulService {
public:
    // The record kept in the settings store.
    struct Settings {
        std::string SelectedLocale;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Settings, SelectedLocale)
    };

    static constexpr const char* kSourceLocale = "ru";
    static constexpr const char* kDefaultLocale = "en";
    static const std::vector<std::string>& AllLocales();

    LocalizationManager(StateManager& state, TextManager& text);

    const std::string& SelectedLocale() const { return selected_; }
    std::string SourceLocale() const { return kSourceLocale; }
    bool IsLocaleAvailable(std::string_view tag) const;
    // In the order of AllLocales.
    std::vector<std::string> AvailableLocales() const;

    // An unavailable locale is refused with a warning; the selected one changes nothing.
    Task<> SelectLocaleAsync(std::string tag);

    // Raised with the new locale after its records are in place.
    Event<const std::string&>& LocaleChanged() { return localeChanged_; }

    Task<> InitializeAsync() override;

    bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Settings; }
    void SaveServiceState(StateStore& store) override;
    Task<> LoadServiceStateAsync(const StateStore& store) override;

private:
    std::string DefaultSelection() const;
    Task<> ApplyAsync(std::string tag);

    StateManager& state_;
    TextManager& text_;
    std::string selected_;
    Event<const std::string&> localeChanged_;
};

}  // namespace orvane
