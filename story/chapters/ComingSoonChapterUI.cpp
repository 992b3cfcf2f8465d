/*
 * Counts down to one fixed release moment. Bind stores the moment through GetTime, and each Tick
 * then writes what is left of it.
 */
#include "story/chapters/ComingSoonChapterUI.h"

#include "core/CurrencyConversion.h"
#include "platform/engine/WallClock.h"

namespace orvane {

ComingSoonChapterUI::ComingSoonChapterUI(bool withTimer) : ChapterBaseUI("ComingSoonChapterUI"), withTimer_(withTimer) {
    if (withTimer_) timerTMP_ = &AddChild<Label>("_timerTMP");
}

DateTime ComingSoonChapterUI::NextChapterRelease() {
    // Uses the offset in force on the device at the time of the call.
    const int offset = WallClock::Current().LocalNow().OffsetMinutes();
    return *DateTime::FromCivil(2026, 12, 28, 19, 0, 0, 0, offset);
}

void ComingSoonChapterUI::Bind(const Chapter& chapter) {
    ChapterBaseUI::Bind(chapter);
    GetTime();
    Tick();
}

void ComingSoonChapterUI::GetTime() {
    const DateTime release = NextChapterRelease();
    if (release > WallClock::Current().LocalNow()) {
        timeUnlock_ = release;
    } else {
        // With no stored time Tick returns early, so the label has to be emptied here.
        timeUnlock_.reset();
        if (timerTMP_) timerTMP_->SetText("");
    }
}

void ComingSoonChapterUI::Tick() {
    if (!bindedChapter_ || !timeUnlock_ || !timerTMP_) return;
    const DateTime now = WallClock::Current().LocalNow();
    // The label is empty from the exact moment of release on, although timeUnlock_ stays set.
    timerTMP_->SetText(*timeUnlock_ <= now ? "" : CurrencyConversion::ConversionTimeDays(*timeUnlock_ - now));
}

}  // namespace orvane
