#pragma once
// The story-graph stats and flags as they stood when a play-through began, kept in player
// preferences, so that a replay starts from them instead of adding the chapter's changes again.
// The keys are those the chapter's event lines can write: the stat of each character named in a
// stat command, the reputation, and each flag name.
#include <set>
#include <string>

namespace orvane {

class StoriesStorage;

class ChapterStatsSnapshot {
public:
    static constexpr const char* Key = "ChStatsSnapshot_Chapter12";

    static std::set<std::string> KeysWritten(const StoriesStorage& storage);
    // Records the current value (or absence) of each key.
    static void Take(const StoriesStorage& storage);
    // Puts the recorded values back; false when none was taken. Does not write the file.
    static bool Restore();
};

}  // namespace orvane
