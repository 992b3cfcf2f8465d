#pragma once
// The card of one game slot on the save-slot screen: its chapter number, progress, save date and
// the thumbnail of its chapter save, with a load and a save button.
//
// Widgets: image "_previewImage"; labels "_chapterText", "_progressText", "_dateText"; buttons
// "_loadButton", "_saveButton".
#include <string>

#include "platform/tasks/Event.h"
#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace orvane {

class IReadOnlyGameSlot;

class GameSlotView final : public Widget {
public:
    // Chapters completed out of this many read as 100 %.
    static constexpr int kChaptersForFullProgress = 20;

    explicit GameSlotView(std::string name);

    Event<GameSlotView&>& LoadButtonClickedEvent() { return loadClicked_; }
    Event<GameSlotView&>& SaveButtonClickedEvent() { return saveClicked_; }

    const IReadOnlyGameSlot* Slot() const { return slot_; }
    // Fills the card from the slot; the slot must outlive the card.
    Task<> Bind(const IReadOnlyGameSlot& slot);

    // The progress of that many completed chapters, 0 to 100.
    static int ProgressPercent(int completedChapters);

    Label& ChapterText() const { return *chapterText_; }
    Label& ProgressText() const { return *progressText_; }
    Label& DateText() const { return *dateText_; }
    Image& PreviewImage() const { return *previewImage_; }

private:
    Event<GameSlotView&> loadClicked_;
    Event<GameSlotView&> saveClicked_;
    Image* previewImage_;
    Label* chapterText_;
    Label* progressText_;
    Label* dateText_;
    SubscriptionBag clicks_;
    const IReadOnlyGameSlot* slot_ = nullptr;
};

}  // namespace orvane
