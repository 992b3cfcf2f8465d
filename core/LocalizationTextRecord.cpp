/*
 * Looks the text up anew on each Resolve instead of keeping it, and stores the record as JSON
 * under its field names.
 */
#include "core/LocalizationTextRecord.h"

#include <nlohmann/json.hpp>

#include "platform/vn/TextManager.h"

namespace orvane {

std::string LocalizationTextRecord::Resolve(const TextManager& text) const {
    auto found = text.TryGetText(Category, Key);
    if (!found || found->empty()) return DefaultValue;
    return *found;
}

void to_json(nlohmann::json& json, const LocalizationTextRecord& record) {
    json = {{"Category", record.Category}, {"Key", record.Key}, {"DefaultValue", record.DefaultValue}};
}

void from_json(const nlohmann::json& json, LocalizationTextRecord& record) {
    // The record's present value serves as the default, so reading into a filled record changes
    // just the fields found.
    record.Category = json.value("Category", record.Category);
    record.Key = json.value("Key", record.Key);
    record.DefaultValue = json.value("DefaultValue", record.DefaultValue);
}

}  // namespace orvane
