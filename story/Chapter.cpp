/*
 * Reads the text keys and built-in texts of a chapter's card from JSON; input that is not an
 * object throws.
 */
#include "story/Chapter.h"

#include <nlohmann/json.hpp>

namespace orvane {

void from_json(const nlohmann::json& json, Chapter::LocalizationInfo& info) {
    // An absent key resets its field to this empty default, whatever info held before.
    const Chapter::LocalizationInfo defaults;
    info.Category = json.value("Category", defaults.Category);
    info.ChapterNumberKey = json.value("ChapterNumberKey", defaults.ChapterNumberKey);
    info.DefaultNumber = json.value("DefaultNumber", defaults.DefaultNumber);
    info.ChapterTitleKey = json.value("ChapterTitleKey", defaults.ChapterTitleKey);
    info.DefaultTitle = json.value("DefaultTitle", defaults.DefaultTitle);
}

}  // namespace orvane
