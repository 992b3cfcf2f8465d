#pragma once
// Text records: texts by category and key in the current locale, read from
// `content/text/<locale>/<category>.json`. A category may hold '/' ("Scripts/CH1" is the file
// text/en/Scripts/CH1.json). A file is a JSON object from key to text; its order is the order of
// the category's listing. Files are read on first use and kept until the locale changes.
//
// Missing and blank are told apart: a missing record has no entry; a blank one is empty or only
// white space. IsBlank is true for missing records too, so "IsBlank → use the fallback" covers both.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"

namespace orvane {

class TextManager : public EngineService {
public:
    static constexpr const char* kTextFolder = "text";

    // Records under the content root's "text" folder.
    TextManager();
    explicit TextManager(std::filesystem::path textRoot);

    const std::filesystem::path& TextRoot() const { return root_; }
    const std::string& Locale() const { return locale_; }

    // Makes `locale` the one lookups read, then refills the localized static fields.
    Task<> LoadLocaleAsync(std::string locale);

    std::optional<std::string> TryGetText(std::string_view category, std::string_view key) const;
    // The empty text when the record is missing.
    std::string GetText(std::string_view category, std::string_view key) const;
    bool IsMissing(std::string_view category, std::string_view key) const;
    bool IsBlank(std::string_view category, std::string_view key) const;

    // True when the locale has a file for the category with at least one record.
    bool HasCategory(std::string_view category) const;
    // Keys and records in file order; empty for a missing category.
    std::vector<std::string> GetKeys(std::string_view category) const;
    std::vector<std::pair<std::string, std::string>> GetRecords(std::string_view category) const;

    // Drops what was read, so edited files are read again.
    void ClearCache() { categories_.clear(); }

private:
    struct Category {
        std::vector<std::pair<std::string, std::string>> records;
        std::map<std::string, size_t, std::less<>> index;
    };

    const Category* Find(std::string_view category) const;
    std::optional<Category> Read(std::string_view category) const;

    std::filesystem::path root_;
    std::string locale_ = "en";
    // A category that has no file is kept as nothing, so it is not looked for again.
    mutable std::map<std::string, std::optional<Category>, std::less<>> categories_;
};

}  // namespace orvane
