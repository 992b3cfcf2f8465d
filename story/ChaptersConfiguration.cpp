/*
 * Turns the parsed configuration into a list of chapters, keeping the good ones and logging each
 * one it drops. from_json empties the old list and passes each element to a single ChapterReader.
 * Its Read parses the fields, checks them against what was accepted earlier, claims the ID and
 * start script, and then calls itself for the side chapters. The claimed IDs and scripts are
 * shared by the whole tree, so file order decides which of two clashing chapters survives.
 */
#include "story/ChaptersConfiguration.h"

#include <map>
#include <set>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace orvane {

namespace {

void ReportBad(const std::string& problem) {
    Log::Error(std::string(ChaptersConfiguration::kFile) + ": " + problem);
}

// Reads the chapter's own fields; its side chapters are read by the caller, one by one, so that
// one bad side chapter does not take its main chapter with it.
std::optional<Chapter> ReadFields(const nlohmann::json& json, const std::string& where) {
    if (!json.is_object()) {
        ReportBad(where + " is not a chapter; it is left out");
        return std::nullopt;
    }
    // value() gives the default for an absent key but throws when the key is present with the
    // wrong type. One mistyped field therefore costs the whole chapter, not just that field.
    try {
        Chapter chapter;
        chapter.ID = json.value("ID", chapter.ID);
        chapter.Name = json.value("Name", chapter.Name);
        chapter.OpeningTime = json.value("OpeningTime", chapter.OpeningTime);
        chapter.OpeningSouls = json.value("OpeningSouls", chapter.OpeningSouls);
        chapter.NoWaitTimer = json.value("NoWaitTimer", chapter.NoWaitTimer);
        chapter.StartScript = json.value("StartScript", chapter.StartScript);
        chapter.LaunchScene = json.value("LaunchScene", chapter.LaunchScene);
        if (auto localization = json.find("Localization"); localization != json.end()) {
            localization->get_to(chapter.Localization);
        }
        return chapter;
    } catch (const nlohmann::json::exception& error) {
        ReportBad(where + " cannot be read (" + error.what() + "); it is left out");
        return std::nullopt;
    }
}

class ChapterReader {
public:
    // The ID and start script are claimed before the side chapters are read, so a side chapter
    // that repeats its own parent is refused too. If Chapters[0] is "CH0" and its first side
    // chapter is also "CH0", the side chapter is dropped and the parent stays. A refused chapter
    // returns before its side chapters are visited, so they claim nothing.
    std::optional<Chapter> Read(const nlohmann::json& json, const std::string& where) {
        auto chapter = ReadFields(json, where);
        if (!chapter || !IsUsable(*chapter, where)) return std::nullopt;
        ids_.insert(chapter->ID);
        scripts_.emplace(chapter->StartScript, chapter->ID);

        auto sides = json.find("SideChapters");
        // An explicit null counts as absent and is not reported.
        if (sides == json.end() || sides->is_null()) return chapter;
        if (!sides->is_array()) {
            ReportBad(where + ".SideChapters is not a list; chapter " + chapter->ID + " has no side chapters");
            return chapter;
        }
        for (size_t index = 0; index < sides->size(); ++index) {
            // The index is the position in the file, counting dropped entries, so the logged path
            // leads to the right element.
            auto side = Read((*sides)[index], where + ".SideChapters[" + std::to_string(index) + "]");
            if (side) chapter->SideChapters.push_back(std::move(*side));
        }
        return chapter;
    }

private:
    // Only checks and claims nothing: a chapter refused for its start script leaves its ID free
    // for a later one. The ID is tested first because the later messages quote it.
    bool IsUsable(const Chapter& chapter, const std::string& where) {
        if (chapter.ID.empty()) {
            ReportBad(where + " has no ID; it is left out");
            return false;
        }
        if (ids_.count(chapter.ID)) {
            ReportBad(where + " repeats the chapter ID " + chapter.ID + "; it is left out");
            return false;
        }
        if (chapter.StartScript.empty()) {
            ReportBad(where + " (" + chapter.ID + ") has no start script; it is left out");
            return false;
        }
        if (auto used = scripts_.find(chapter.StartScript); used != scripts_.end()) {
            ReportBad(where + " (" + chapter.ID + ") repeats the start script " + chapter.StartScript + " of chapter " +
                      used->second + "; it is left out");
            return false;
        }
        return true;
    }

    std::set<std::string> ids_;
    // Start script to the chapter that has it.
    std::map<std::string, std::string> scripts_;
};

}  // namespace

void from_json(const nlohmann::json& json, ChaptersConfiguration& configuration) {
    // Cleared before the list is checked, so reading a bad file into a filled configuration leaves
    // no old chapters behind.
    configuration.chapters_.clear();
    // at() runs only once the key is known to exist. Otherwise the pointer stays null and the case
    // is reported below instead of throwing.
    const nlohmann::json* list = json.is_object() && json.contains("Chapters") ? &json.at("Chapters") : nullptr;
    if (!list || !list->is_array()) {
        ReportBad("the chapter list \"Chapters\" is missing or is not a list; there are no chapters");
        return;
    }
    // One reader serves the whole list; a new one per element would forget the earlier IDs and
    // scripts.
    ChapterReader reader;
    for (size_t index = 0; index < list->size(); ++index) {
        auto chapter = reader.Read((*list)[index], "Chapters[" + std::to_string(index) + "]");
        if (chapter) configuration.chapters_.push_back(std::move(*chapter));
    }
    // Also reached when the list is present but empty.
    if (configuration.chapters_.empty()) ReportBad("no chapter can be played");
}

}  // namespace orvane
