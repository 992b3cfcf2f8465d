#pragma once
// What the story-graph player borrows from the script chapters' dialogue printer, and its
// diagnostics: the look log "ch12look.txt" (the lines of the latest visit, each "HH:mm:ss
// message"), written through a saver so a burst of lines costs one write; the wait for the
// printer "Dialogue" to be ready (8 seconds at most); and the exit button's label by language.
//
// Once the printer is ready and has a panel, the look is copied in three steps, each on its own,
// so one that fails is logged and the next still runs: the dialogue text takes the colour and the
// size of the panel's "text_dialog"; the dialogue box (the first parent of the dialogue text with
// a picture, below the player's canvas) loses its sideways offset; and the panel's top bar
// "BarTopDialog" is copied next to the player's exit button, without its way back to the title
// (its TitleAndSaveButtons become plain buttons), so its exit button leaves the chapter instead.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/CoalescingSaver.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/ui/WidgetRef.h"

namespace orvane {

class Button;
class Label;
class Widget;

// The player's widgets the look is copied onto.
struct LookTargets {
    Label* dialogueTxt = nullptr;
    Label* characterNameTxt = nullptr;
    Button* exitToMenuBtn = nullptr;
    Widget* endScreen = nullptr;
    // Kept above the copied top bar, in this order after the end screen (the recap, the cover).
    std::vector<Widget*> overlays;
    // What the copied bar's exit button does.
    std::function<void()> onExit;
};

class ChaptersLook {
public:
    static constexpr const char* kLogFileName = "ch12look.txt";
    static constexpr double kPrinterWaitSeconds = 8.0;

    ChaptersLook();

    void LookLog(std::string_view message);
    const std::string& LogText() const { return text_; }
    CoalescingSaver& Saver() { return saver_; }

    // Fetches the printer, waits until it is ready or the wait runs out, hides it so it never
    // shows over the story-graph scene, copies its look onto `targets` and logs each step. False
    // when the printer could not be had and the look stays the scene's own.
    Task<bool> MatchChaptersLook(LookTargets targets, CancellationToken token = {});
    void CopyTextStyles(const Widget& panel, const LookTargets& targets);
    void WidenDialogueBox(const LookTargets& targets);
    void CloneTopBar(const Widget& panel, const LookTargets& targets);
    // The copied top bar while it lives; null when there is none.
    Widget* TopBar() const { return topBar_.Get(); }

    // A copy of `source` and its tree in which every TitleAndSaveButton is a plain button.
    static std::unique_ptr<Widget> CopyWithoutTitleButtons(const Widget& source);

    static std::string GetExitButtonLabel(std::string_view language);

    // Whether the dialogue printer is ready; the script engine's initialization by default.
    static std::function<bool()>& PrinterReady();

private:
    std::string text_;
    CoalescingSaver saver_;
    WidgetRef<Widget> topBar_;
    Subscription topBarExit_;
};

}  // namespace orvane
