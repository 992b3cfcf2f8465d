/*
 * Forwards each accessor to the shared ScriptData, so the references, spans and views returned
 * stay valid only while some copy of the script holds that body.
 */
#include "platform/vn/script/Script.h"

#include "platform/vn/script/ScriptData.h"

namespace orvane {

// An empty body instead of a null pointer lets the accessors dereference data_ without a check.
Script::Script() : data_(std::make_shared<ScriptData>(std::string{}, std::string{})) {}

Script::Script(std::shared_ptr<const ScriptData> data) : data_(std::move(data)) {}

const std::string& Script::Name() const { return data_->name; }

std::string_view Script::Source() const { return data_->source; }

std::span<const ScriptLine> Script::Lines() const { return data_->lines; }

const std::unordered_map<std::string_view, size_t>& Script::Labels() const { return data_->labels; }

std::optional<size_t> Script::FindLabel(std::string_view label) const {
    const auto found = data_->labels.find(label);
    if (found == data_->labels.end()) return std::nullopt;
    return found->second;
}

const std::vector<ScriptParseError>& Script::Errors() const { return data_->errors; }

}  // namespace orvane
