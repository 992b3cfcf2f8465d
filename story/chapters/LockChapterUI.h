#pragma once
// The card of a locked main chapter: only what its template holds.
#include "story/chapters/ChapterBaseUI.h"

namespace orvane {

class LockChapterUI final : public ChapterBaseUI {
public:
    LockChapterUI();
    void Bind(const Chapter& chapter) override;
    void OnLocaleChanges(const std::string&) override {}
    std::string_view Kind() const override { return "LockChapterUI"; }
};

}  // namespace orvane
