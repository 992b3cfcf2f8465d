#pragma once
// The cards of a chapter in progress: a tap asks "ConfirmationCurrentChapterWithPrice" whether to
// continue or to restart for 15 souls.
#include "story/chapters/ChapterBaseUI.h"

namespace orvane {

class PlayingChapterUI final : public ChapterBaseUI {
public:
    explicit PlayingChapterUI(bool side = false);
    void Bind(const Chapter& chapter) override;
    std::string_view Kind() const override { return side_ ? "PlayingSideChapterUI" : "PlayingChapterUI"; }

protected:
    void OnTap() override;

private:
    bool side_;
};

}  // namespace orvane
