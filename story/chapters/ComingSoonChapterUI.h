#pragma once
// The card that closes the list: the release of the next chapter, counted on the device clock.
#include <optional>

#include "platform/engine/DateTime.h"
#include "story/chapters/ChapterBaseUI.h"

namespace orvane {

class ComingSoonChapterUI final : public ChapterBaseUI {
public:
    // withTimer: the countdown template ("en" and "ru"); others show no countdown.
    explicit ComingSoonChapterUI(bool withTimer);

    // 28 December 2026, 19:00 in the device's time zone.
    static DateTime NextChapterRelease();

    void Bind(const Chapter& chapter) override;
    std::string_view Kind() const override { return withTimer_ ? "ComingSoonChapterUI" : "ComingSoonChapterUI (no timer)"; }
    void Tick() override;
    void GetTime();
    std::optional<DateTime> DateUnlock() const { return timeUnlock_; }

private:
    bool withTimer_;
    Label* timerTMP_ = nullptr;
    std::optional<DateTime> timeUnlock_;
};

}  // namespace orvane
