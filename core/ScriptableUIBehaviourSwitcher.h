#pragma once
// Tabs: one button and one panel per tab, and a header that shows the current tab's title from a
// text record. Showing a tab hides every other panel, locks its own button and frees the others.
//
// It sets itself up once the script engine is up (at once when it already is): it takes the
// localization and text services, binds each tab's button to show that tab and hides every
// panel. A missing service is logged as "Failed to get service <type>"; tabs still switch, and
// without the text service the header is left as it is.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/tasks/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/WidgetRef.h"

namespace orvane {

class LocalizationManager;
class TextManager;

class ScriptableUIBehaviourSwitcher {
public:
    // One tab. Every entry is expected to have both a panel and a button.
    struct ScriptableUIBehaviourData {
        WidgetRef<CanvasGroup> UIBehaviour;
        WidgetRef<::orvane::Button> Button;
        // The tab's title record; DefaultValue when the record is missing or empty.
        std::string Category;
        std::string Key;
        std::string DefaultValue;
    };

    ScriptableUIBehaviourSwitcher(std::vector<ScriptableUIBehaviourData> tabs, Label* header);
    ~ScriptableUIBehaviourSwitcher();
    ScriptableUIBehaviourSwitcher(const ScriptableUIBehaviourSwitcher&) = delete;
    ScriptableUIBehaviourSwitcher& operator=(const ScriptableUIBehaviourSwitcher&) = delete;

    size_t TabCount() const { return tabs_.size(); }
    // An index outside the list is an error (logged); nothing changes.
    void ShowAtIndex(int index);
    // Hides every panel and frees every button; the current tab stays recorded for the header.
    void HideAll();
    // The tab shown last; nothing before the first.
    std::optional<size_t> CurrentIndex() const { return current_; }

private:
    void SetUp();
    void Show(size_t index);
    void RefreshHeader();

    std::vector<ScriptableUIBehaviourData> tabs_;
    WidgetRef<Label> header_;
    LocalizationManager* localeManager_ = nullptr;
    TextManager* textManager_ = nullptr;
    std::optional<size_t> current_;
    Subscription engineInitialized_;
    Subscription localeChanged_;
    SubscriptionBag tabClicks_;
};

}  // namespace orvane
