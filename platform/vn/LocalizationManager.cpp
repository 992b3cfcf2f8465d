/*
 * Keeps the selected locale and has the text manager load its records. A change comes either from
 * SelectLocaleAsync, which also stores and saves the choice, or from loading the settings store,
 * which goes through ApplyAsync and saves nothing. Both load the texts before they change the
 * selection and raise the event, so handlers already find the new texts.
 */
#include "platform/vn/LocalizationManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/TextManager.h"

namespace orvane {

const std::vector<std::string>& LocalizationManager::AllLocales() {
    static const std::vector<std::string> locales = {"en", "ru", "uk", "de", "fr", "es", "pt", "ja", "ko", "zh"};
    return locales;
}

// DefaultSelection reads text_, so text_ must stay declared before selected_ in the class.
LocalizationManager::LocalizationManager(StateManager& state, TextManager& text)
    : state_(state), text_(text), selected_(DefaultSelection()) {}

bool LocalizationManager::IsLocaleAvailable(std::string_view tag) const {
    auto& all = AllLocales();
    // Unknown tags are turned away before the tag becomes part of a path.
    if (std::find(all.begin(), all.end(), tag) == all.end()) return false;
    if (tag == kSourceLocale) return true;
    std::error_code ignored;
    // With the error code, a folder that cannot be examined counts as unavailable instead of
    // throwing.
    return std::filesystem::is_directory(text_.TextRoot() / std::string(tag), ignored);
}

std::vector<std::string> LocalizationManager::AvailableLocales() const {
    std::vector<std::string> available;
    for (auto& tag : AllLocales()) {
        if (IsLocaleAvailable(tag)) available.push_back(tag);
    }
    return available;
}

std::string LocalizationManager::DefaultSelection() const {
    return IsLocaleAvailable(kDefaultLocale) ? kDefaultLocale : kSourceLocale;
}

Task<> LocalizationManager::InitializeAsync() {
    // Lookups read the default until the settings store brings the saved selection.
    co_await text_.LoadLocaleAsync(selected_);
}

// Loads even when the tag is already selected, but then raises no event. If the load throws, the
// old selection stays.
Task<> LocalizationManager::ApplyAsync(std::string tag) {
    co_await text_.LoadLocaleAsync(tag);
    const bool changed = tag != selected_;
    selected_ = tag;
    if (changed) localeChanged_.Raise(tag);
}

Task<> LocalizationManager::SelectLocaleAsync(std::string tag) {
    if (!IsLocaleAvailable(tag)) {
        Log::Warning("Locale " + tag + " is not available");
        co_return;
    }
    if (tag == selected_) co_return;
    co_await text_.LoadLocaleAsync(tag);
    selected_ = tag;
    // The record must be set before the save is asked for. The handlers then run before this
    // method waits for the save, so they are not held up by it.
    state_.SettingsState().SetRecord(Settings{selected_});
    auto saving = state_.SaveSettingsAsync();
    localeChanged_.Raise(tag);
    co_await saving;
}

// Writes the selection in use, even when it came from DefaultSelection and nobody picked it.
void LocalizationManager::SaveServiceState(StateStore& store) { store.SetRecord(Settings{selected_}); }

// With "de" saved but its folder gone, this warns and applies "en", or "ru" if "en" is missing
// too. The record in the store is left as it was.
Task<> LocalizationManager::LoadServiceStateAsync(const StateStore& store) {
    std::string tag = DefaultSelection();
    if (auto saved = store.TryGetRecord<Settings>(); saved && !saved->SelectedLocale.empty()) {
        if (IsLocaleAvailable(saved->SelectedLocale)) {
            tag = saved->SelectedLocale;
        } else {
            Log::Warning("Saved locale " + saved->SelectedLocale + " is not available; using " + tag);
        }
    }
    co_await ApplyAsync(std::move(tag));
}

}  // namespace orvane
