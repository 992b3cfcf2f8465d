/*
 * Adds parts and finds them by scanning in insertion order, so the first match wins for a repeated
 * name as for a repeated index 0.
 */
#include "storygraph/StoriesStorage.h"

namespace orvane {

StoryObject& StoriesStorage::AddPart(std::string name) {
    // Growing the vector moves the pointers, not the parts.
    parts_.push_back(std::make_unique<StoryObject>(std::move(name)));
    return *parts_.back();
}

const StoryObject* StoriesStorage::FindPart(std::string_view name) const {
    for (const auto& part : parts_) {
        if (part->name() == name) return part.get();
    }
    return nullptr;
}

const StoryObject* StoriesStorage::FirstPart() const {
    for (const auto& story : stories) {
        if (story.ChapterIndex == 0) return story.StoryObject;
    }
    return nullptr;
}

}  // namespace orvane
