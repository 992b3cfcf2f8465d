#pragma once
// The card of a completed side chapter: a tap warns, then replays it for 15 souls.
#include <string>

#include "story/chapters/ChapterBaseUI.h"

namespace orvane {

class CompletedSideChapterUI final : public ChapterBaseUI {
public:
    static std::string ConfirmationMessage;

    CompletedSideChapterUI();
    void Bind(const Chapter& chapter) override;
    std::string_view Kind() const override { return "CompletedSideChapterUI"; }

protected:
    void OnTap() override;
};

}  // namespace orvane
