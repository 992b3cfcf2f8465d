/*
 * Trims the name written on a node, looks it up in a fixed table of text keys and asks the text
 * manager for the wording.
 */
#include "storygraph/SpeakerNames.h"

#include "platform/vn/Engine.h"
#include "platform/vn/TextManager.h"
#include "storygraph/TextTrim.h"

namespace orvane {

// The comparator ignores ASCII case, so "daro" finds the entry "Daro".
const std::map<std::string, std::string, SpeakerNames::IgnoringCase> SpeakerNames::CharacterNameKeys = {
    {"Nessa Korr", "T_NessaKorre"},         {"Tovren", "T_OpenTovrenName"},
    {"Daro", "T_OpenDaroName"},             {"Miral", "T_OpenMiralName"},
    {"Zirk", "T_OpenZirkName"},             {"Quenna", "T_Ch12QuennaName"},
    {"Old Witch", "T_Ch12OldWitchName"},    {"Mercenary", "T_Ch12MercenaryName"},
    {"Mercenary captain", "T_Ch12MercenaryCaptainName"},
};

std::string SpeakerNames::LocalizeCharacterName(std::string_view rawName) {
    if (IsBlankText(rawName)) return std::string(rawName);
    const std::string trimmed(TrimText(rawName));
    auto key = CharacterNameKeys.find(trimmed);
    if (key != CharacterNameKeys.end()) {
        // Without a text service, a record or any text in it, the trimmed name is the answer, so "
        // Daro " still shows as "Daro".
        if (auto* texts = Engine::TryGetService<TextManager>()) {
            auto record = texts->TryGetText("Script", key->second);
            if (record && !record->empty()) return *record;
        }
    }
    return trimmed;
}

}  // namespace orvane
