/*
 * Builds slots and maps their four fields to and from JSON.
 */
#include "core/GameSlot.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace orvane {

GameSlot::GameSlot(int id, std::string name, std::string saveDate, std::string lastChapter)
    : id_(id), name_(std::move(name)), saveDate_(std::move(saveDate)), lastChapter_(std::move(lastChapter)) {}

void to_json(nlohmann::json& json, const GameSlot& slot) {
    json = {{"id", slot.id_}, {"name", slot.name_}, {"saveDate", slot.saveDate_}, {"lastChapter", slot.lastChapter_}};
}

void from_json(const nlohmann::json& json, GameSlot& slot) {
    // Every field is overwritten, so an absent one resets a reused slot to 0 or an empty text. A
    // field that is present with the wrong type throws.
    slot.id_ = json.value("id", 0);
    slot.name_ = json.value("name", std::string());
    slot.saveDate_ = json.value("saveDate", std::string());
    slot.lastChapter_ = json.value("lastChapter", std::string());
}

}  // namespace orvane
