#pragma once
// The story's main chapters in play order, from content/config/ChaptersConfiguration.json:
//   {"Chapters": [{"ID": "CH0", "Name": "...", "OpeningTime": 0, "OpeningSouls": 0,
//                  "NoWaitTimer": false, "StartScript": "CH0", "LaunchScene": "",
//                  "SideChapters": [ ...chapters... ], "Localization": {...}}, ...]}
// Side chapters are not in the list; each hangs under its main chapter.
//
// The file is checked as it is read. A chapter that cannot be read, has no ID or no start script,
// or repeats an ID or a start script of an earlier chapter (main or side) is left out with an
// error line naming the file, and so are its side chapters; the rest is kept. A list that is
// missing or is not a list gives no chapters.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/vn/Configuration.h"
#include "story/Chapter.h"

namespace orvane {

class ChaptersConfiguration final : public Configuration {
public:
    static constexpr const char* kName = "ChaptersConfiguration";
    static constexpr const char* kFile = "config/ChaptersConfiguration.json";

    ChaptersConfiguration() = default;
    // Chapters made in code are taken as given.
    explicit ChaptersConfiguration(std::vector<Chapter> chapters) : chapters_(std::move(chapters)) {}

    // Element 0 is the first chapter.
    const std::vector<Chapter>& Chapters() const { return chapters_; }

private:
    friend void from_json(const nlohmann::json& json, ChaptersConfiguration& configuration);

    std::vector<Chapter> chapters_;
};

// Never throws: what is wrong is logged and left out.
void from_json(const nlohmann::json& json, ChaptersConfiguration& configuration);

}  // namespace orvane
