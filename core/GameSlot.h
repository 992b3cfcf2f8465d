#pragma once
// One stored game slot. Only the game-slot service changes a slot; everyone else sees it through
// IReadOnlyGameSlot.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/IReadOnlyGameSlot.h"

namespace orvane {

class GameSlot final : public IReadOnlyGameSlot {
public:
    GameSlot() = default;
    GameSlot(int id, std::string name, std::string saveDate, std::string lastChapter);

    int ID() const override { return id_; }
    const std::string& Name() const override { return name_; }
    const std::string& SaveDate() const override { return saveDate_; }
    const std::string& LastChapter() const override { return lastChapter_; }

private:
    friend class GameSlotsService;
    // Stored as {"id", "name", "saveDate", "lastChapter"}; a missing field keeps its default.
    friend void to_json(nlohmann::json& json, const GameSlot& slot);
    friend void from_json(const nlohmann::json& json, GameSlot& slot);

    int id_ = 0;
    std::string name_;
    std::string saveDate_;
    std::string lastChapter_;
};

}  // namespace orvane
