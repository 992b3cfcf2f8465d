#pragma once
// The cards of a bought chapter not started yet: a tap starts it from the beginning.
#include "story/chapters/ChapterBaseUI.h"

namespace orvane {

class UnlockChapterUI final : public ChapterBaseUI {
public:
    // side: the card of a side chapter (UnlockSideChapterUI).
    explicit UnlockChapterUI(bool side = false);
    void Bind(const Chapter& chapter) override;
    std::string_view Kind() const override { return side_ ? "UnlockSideChapterUI" : "UnlockChapterUI"; }

protected:
    void OnTap() override;

private:
    bool side_;
};

}  // namespace orvane
