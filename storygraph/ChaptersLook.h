#pragma once
// What the story-graph player borrows from the script chapters' dialogue printer, and its
// diagnostics: the look log "ch12look.txt" (the lines of the latest visit, each "HH:mm:ss
// message"), written through a saver so a burst of lines costs one write; the wait for the
// printer "Dialogue" to be ready (8 seconds at most); and the exit button's label by language.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/CoalescingSaver.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Task.h"

namespace orvane {

class ChaptersLook {
public:
    static constexpr const char* kLogFileName = "ch12look.txt";
    static constexpr double kPrinterWaitSeconds = 8.0;

    ChaptersLook();

    void LookLog(std::string_view message);
    const std::string& LogText() const { return text_; }
    CoalescingSaver& Saver() { return saver_; }

    // Fetches the printer, waits until it is ready or the wait runs out, hides it so it never
    // shows over the story-graph scene, and logs each step. False when the look stays the scene's own.
    Task<bool> MatchChaptersLook(CancellationToken token = {});

    static std::string GetExitButtonLabel(std::string_view language);

    // Whether the dialogue printer is ready; the script engine's initialization by default.
    static std::function<bool()>& PrinterReady();

private:
    std::string text_;
    CoalescingSaver saver_;
};

}  // namespace orvane
