#pragma once
// Static text fields that follow the locale. A class registers each of its static strings as
// `<Class>.<Field>`, with the text it holds by default; on every locale change the field takes the
// text record of that key (category "DefaultUI" unless given), or its default when the record is
// missing or blank.
//
//   std::string CompletedChapterUI::ConfirmationMessage = "...";
//   static const bool registered = LocalizedStaticField::Register(
//       "CompletedChapterUI", "ConfirmationMessage", &CompletedChapterUI::ConfirmationMessage, "...");
//
// Register from the file that defines the field, after its definition. Registrations last for
// the whole run; a reset of the static state puts every field back to its default.
#include <string>
#include <string_view>

namespace orvane {

class TextManager;

class LocalizedStaticField {
public:
    static constexpr const char* kDefaultCategory = "DefaultUI";

    // Sets the field to its default. Registering a key again points it at the new target.
    static bool Register(std::string owner, std::string field, std::string* target, std::string defaultText,
                         std::string category = kDefaultCategory);
    static void Unregister(std::string_view owner, std::string_view field);

    // Fills every field from the records of the text manager's locale.
    static void FillAll(const TextManager& text);
    static void RestoreDefaults();
    static size_t Count();
};

}  // namespace orvane
