/*
 * Looks up localized texts through a cache that is filled one category at a time. Each query goes
 * through Find, which calls Read the first time a category is asked for and keeps the outcome, a
 * failed read included. Changing the locale empties that cache, so the next queries read from the
 * new locale's folder.
 */
#include "platform/vn/TextManager.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/vn/LocalizedStaticField.h"

namespace orvane {

namespace {

// Categories come from scripts and content, so they must stay inside the locale's folder.
bool IsSafeCategory(std::string_view category) {
    if (category.empty() || category.front() == '/' || category.back() == '/') return false;
    size_t start = 0;
    // Walks the parts between slashes. For "Scripts/CH1" (11 characters) the parts are 0 to 7 and
    // 8 to 11, then start becomes 12 and the loop ends. An empty part, as in "a//b", is refused.
    while (start <= category.size()) {
        size_t end = category.find('/', start);
        if (end == std::string_view::npos) end = category.size();
        std::string_view part = category.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (part.find_first_of("\\:") != std::string_view::npos) return false;
        start = end + 1;
    }
    return true;
}

bool IsWhiteSpace(std::string_view text) {
    // True for empty text as well, since all_of holds on an empty range. The unsigned char
    // parameter matters: isspace is undefined for negative values, which UTF-8 bytes can give as
    // plain char.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

TextManager::TextManager() : TextManager(Resources::Root() / kTextFolder) {}

TextManager::TextManager(std::filesystem::path textRoot) : root_(std::move(textRoot)) {}

Task<> TextManager::LoadLocaleAsync(std::string locale) {
    if (locale != locale_) {
        locale_ = std::move(locale);
        categories_.clear();
    }
    // Runs even when the locale is unchanged; the fields are then refilled from the categories
    // already cached.
    LocalizedStaticField::FillAll(*this);
    co_return;
}

const TextManager::Category* TextManager::Find(std::string_view category) const {
    auto found = categories_.find(category);
    // A failed read is stored as an empty optional, so its error is logged once and not on every
    // lookup. The returned pointer stays valid until the cache is cleared, because map nodes do
    // not move on insertion.
    if (found == categories_.end()) found = categories_.emplace(std::string(category), Read(category)).first;
    return found->second ? &*found->second : nullptr;
}

std::optional<TextManager::Category> TextManager::Read(std::string_view category) const {
    if (!IsSafeCategory(category)) {
        Log::Error("Invalid text category " + std::string(category));
        return std::nullopt;
    }
    // The locale must be a single folder name, so a slash that a category may contain is refused
    // here.
    if (!IsSafeCategory(locale_) || locale_.find('/') != std::string::npos) return std::nullopt;
    const auto path = root_ / locale_ / (std::string(category) + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream contents;
    contents << in.rdbuf();

    // The ordered variant keeps the members in file order, which the key and record listings rely
    // on; plain json would sort them.
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(contents.str());
    } catch (const std::exception& error) {
        Log::Error("Failed to read text records " + path.string() + ": " + error.what());
        return std::nullopt;
    }
    if (!json.is_object()) {
        Log::Error("Failed to read text records " + path.string() + ": not an object");
        return std::nullopt;
    }
    Category records;
    for (auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            Log::Warning("Skipped text record " + key + " in " + path.string() + ": not text");
            continue;
        }
        // The position is taken before the record is appended, so it is the index the record will
        // get. With a, b and c where b is a number, a maps to 0 and c to 1.
        records.index.emplace(key, records.records.size());
        records.records.emplace_back(key, value.get<std::string>());
    }
    return records;
}

std::optional<std::string> TextManager::TryGetText(std::string_view category, std::string_view key) const {
    const Category* records = Find(category);
    if (!records) return std::nullopt;
    auto found = records->index.find(key);
    if (found == records->index.end()) return std::nullopt;
    return records->records[found->second].second;
}

std::string TextManager::GetText(std::string_view category, std::string_view key) const {
    return TryGetText(category, key).value_or(std::string());
}

bool TextManager::IsMissing(std::string_view category, std::string_view key) const {
    return !TryGetText(category, key).has_value();
}

bool TextManager::IsBlank(std::string_view category, std::string_view key) const {
    auto text = TryGetText(category, key);
    return !text || IsWhiteSpace(*text);
}

bool TextManager::HasCategory(std::string_view category) const {
    const Category* records = Find(category);
    return records && !records->records.empty();
}

std::vector<std::string> TextManager::GetKeys(std::string_view category) const {
    std::vector<std::string> keys;
    if (const Category* records = Find(category)) {
        for (auto& record : records->records) keys.push_back(record.first);
    }
    return keys;
}

std::vector<std::pair<std::string, std::string>> TextManager::GetRecords(std::string_view category) const {
    const Category* records = Find(category);
    return records ? records->records : std::vector<std::pair<std::string, std::string>>{};
}

}  // namespace orvane
