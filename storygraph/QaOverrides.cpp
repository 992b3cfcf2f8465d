/*
 * Keeps the testers' answers as player preferences and uses them to settle conditions by exact
 * text. TryResolve finds the trimmed condition in a fixed table, reads the preference that row
 * names and compares it with the row's value. Its return value says whether the condition was
 * answered at all; the answer itself is in result.
 */
#include "storygraph/QaOverrides.h"

#include <array>

#include "platform/engine/PlayerPrefs.h"
#include "storygraph/TextTrim.h"

namespace orvane {

namespace {
struct Override {
    std::string_view condition;
    std::string_view key;
    std::string_view value;
};
// Rows that share a key exclude each other: with "QA_Venrick" set to "jail", "Venrickinjail" is
// answered true and "savedVenrick" false.
constexpr std::array<Override, 6> kOverrides = {{
    {"NQlivewithTovren_choice", "QA_LivesWith", "Tovren"},
    {"NQlivewithMiral_choice", "QA_LivesWith", "Miral"},
    {"savedVenrick", "QA_Venrick", "saved"},
    {"Venrickinjail", "QA_Venrick", "jail"},
    {"NQkeepscontactwithPelk_choice", "QA_PelkContact", "keep"},
    {"NQavoidPelk_choice", "QA_PelkContact", "avoid"},
}};

void WriteString(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::Save();
}
}  // namespace

bool QaOverrides::Active() { return PlayerPrefs::GetInt("QA_Active", 0) == 1; }
void QaOverrides::SetActive(bool active) {
    PlayerPrefs::SetInt("QA_Active", active ? 1 : 0);
    PlayerPrefs::Save();
}
int QaOverrides::NessaKorrCharacter() { return PlayerPrefs::GetInt("QA_NessaKorrCharacter", 0); }
void QaOverrides::SetNessaKorrCharacter(int value) {
    PlayerPrefs::SetInt("QA_NessaKorrCharacter", value);
    PlayerPrefs::Save();
}
std::string QaOverrides::LivesWith() { return PlayerPrefs::GetString("QA_LivesWith"); }
void QaOverrides::SetLivesWith(std::string_view value) { WriteString("QA_LivesWith", value); }
std::string QaOverrides::Venrick() { return PlayerPrefs::GetString("QA_Venrick"); }
void QaOverrides::SetVenrick(std::string_view value) { WriteString("QA_Venrick", value); }
std::string QaOverrides::PelkContact() { return PlayerPrefs::GetString("QA_PelkContact"); }
void QaOverrides::SetPelkContact(std::string_view value) { WriteString("QA_PelkContact", value); }

bool QaOverrides::TryResolve(std::string_view condition, bool& result) {
    result = false;
    if (!Active() || condition.empty()) return false;
    const auto trimmed = TrimText(condition);
    for (const auto& entry : kOverrides) {
        if (trimmed != entry.condition) continue;
        // An empty preference leaves the condition unanswered, which differs from answering false.
        // The result was cleared on entry, so callers must look at the return value first.
        const std::string value = PlayerPrefs::GetString(entry.key);
        if (value.empty()) return false;
        result = value == entry.value;
        return true;
    }
    return false;
}

}  // namespace orvane
