#pragma once
// One part of the story: a main chapter of the chapters configuration, or a side chapter hanging
// under one. A chapter is played from its start script, or, when it names a launch scene, by the
// story-graph player in that scene. Its id keys its state, its purchase and its preferences.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Price.h"

namespace orvane {

struct Chapter {
    // Text keys of the chapter's card, with the built-in texts used when a record is missing.
    struct LocalizationInfo {
        std::string Category;
        std::string ChapterNumberKey;
        std::string DefaultNumber;
        std::string ChapterTitleKey;
        std::string DefaultTitle;
        bool operator==(const LocalizationInfo&) const = default;
    };

    std::string ID;
    std::string Name;
    // Hours of the free-unlock countdown; 0 or less means none.
    int OpeningTime = 0;
    // Souls that open the chapter at once.
    int OpeningSouls = 0;
    // Opens only by paying souls, never by the countdown.
    bool NoWaitTimer = false;
    std::string StartScript;
    std::string LaunchScene;
    std::vector<Chapter> SideChapters;
    LocalizationInfo Localization;

    // A fresh price on every call, so a caller may change it freely.
    orvane::Price Price() const { return orvane::Price(CurrencyType::SoulCurrency, OpeningSouls); }
    bool UsesExternalScene() const { return !LaunchScene.empty(); }
};

// Missing fields keep their defaults; a field of the wrong type throws.
void from_json(const nlohmann::json& json, Chapter::LocalizationInfo& info);

}  // namespace orvane
