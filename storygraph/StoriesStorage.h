#pragma once
// The story parts of one story-graph chapter. `stories` says where each part stands in the
// chapter (the part of index 0 is where it starts); the storage owns the parts themselves.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storygraph/StoryObject.h"

namespace orvane {

struct StoryData {
    int ChapterIndex = 0;
    const orvane::StoryObject* StoryObject = nullptr;
};

class StoriesStorage {
public:
    std::vector<StoryData> stories;

    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string name) { fileName_ = std::move(name); }
    // Parts keep their address for the storage's life; nodes refer to them by pointer.
    StoryObject& AddPart(std::string name);
    const std::vector<std::unique_ptr<StoryObject>>& Parts() const { return parts_; }
    const StoryObject* FindPart(std::string_view name) const;
    // The part of the first story with index 0; null when there is none.
    const StoryObject* FirstPart() const;

private:
    std::string fileName_;
    std::vector<std::unique_ptr<StoryObject>> parts_;
};

}  // namespace orvane
