#pragma once
// The chapter list in the game menu's "Chapters" tab: one card per main chapter in order, chosen
// by its state, the cards of a completed chapter's side chapters after it, and a coming-soon card
// at the end. It is rebuilt whenever the chapter states change and whenever the menu is shown,
// and emptied when the menu is hidden.
//
// Outside Russian, a script chapter is listed only when its script has text records in the
// selected locale; the first one without them ends the list (and there is no coming-soon card).
//
// The list ticks its cards once a frame after the frame's tasks, so a countdown sees the server
// reading of the same frame. A rebuild may come from inside a card (a tap, a countdown that ends):
// the old cards leave the list at once and are freed at the end of the frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/tasks/Subscription.h"
#include "platform/ui/CanvasGroup.h"
#include "story/Chapter.h"
#include "story/ChapterStateEnum.h"

namespace orvane {

class ChapterBaseUI;
class ChapterStateService;
class ManagedUI;

class ChapterListUI final : public CanvasGroup, private FrameListener {
public:
    // `owner` is the managed UI whose visibility the list follows.
    ChapterListUI(std::string name, ManagedUI& owner);
    ~ChapterListUI() override;

    void Initialize();
    void RenderChapterList();
    void ClearList();

    Widget& Container() const { return *container_; }
    std::vector<ChapterBaseUI*> Cards() const;
    // The chapter the coming-soon card shows.
    static const Chapter& ComingSoonChapter();

private:
    void OnLateUpdate() override;
    void OnEndOfFrame() override;
    bool IsShown() const;
    void Add(std::unique_ptr<ChapterBaseUI> card, const Chapter& chapter);
    // The card of a main chapter in that state; throws "Unsupported chapter state".
    std::unique_ptr<ChapterBaseUI> MainCard(const Chapter& chapter, ChapterStateEnum state);
    std::unique_ptr<ChapterBaseUI> SideCard(const Chapter& chapter, ChapterStateEnum state);

    ManagedUI& owner_;
    Widget* container_;
    std::vector<std::unique_ptr<Widget>> retired_;
    ChapterStateService* chapterStateService_ = nullptr;
    FrameLoop* tickingLoop_ = nullptr;
    Subscription initialized_;
    Subscription statesChanged_;
    Subscription visibility_;
};

}  // namespace orvane
