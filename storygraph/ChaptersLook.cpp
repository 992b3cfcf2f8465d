#include "storygraph/ChaptersLook.h"

#include <cstdio>
#include <exception>

#include "platform/engine/DataFolder.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/WallClock.h"
#include "platform/tasks/Awaitables.h"
#include "platform/vn/Engine.h"
#include "platform/vn/actors/TextPrinterManager.h"

namespace orvane {

namespace {
const bool registered = StaticState::OnReset([] { ChaptersLook::PrinterReady() = nullptr; });
}  // namespace

std::function<bool()>& ChaptersLook::PrinterReady() {
    (void)registered;
    static std::function<bool()> ready;
    return ready;
}

ChaptersLook::ChaptersLook() : saver_(DataFolder::Path() / kLogFileName) {}

void ChaptersLook::LookLog(std::string_view message) {
    const auto now = WallClock::Current().LocalNow().Local();
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d ", now.hour, now.minute, now.second);
    text_ += stamp;
    text_ += message;
    text_ += '\n';
    // A failed write is logged by the saver and otherwise ignored.
    saver_.SaveAsync(text_).Forget();
}

Task<bool> ChaptersLook::MatchChaptersLook(CancellationToken token) {
    auto* printers = Engine::TryGetService<TextPrinterManager>();
    if (!printers) {
        LookLog("no printer manager");
        co_return false;
    }
    TextPrinterActor* printer = nullptr;
    try {
        printer = &printers->GetOrAddActor("Dialogue");
    } catch (const std::exception& error) {
        LookLog(std::string("printer error ") + error.what());
        co_return false;
    }
    const double started = Time::RealtimeSinceStartup();
    auto ready = [] {
        auto& check = PrinterReady();
        return check ? check() : Engine::IsInitialized();
    };
    bool isReady = ready();
    while (!isReady && Time::RealtimeSinceStartup() - started < kPrinterWaitSeconds) {
        co_await NextFrame(token);
        isReady = ready();
    }
    char line[64];
    std::snprintf(line, sizeof line, "printer completed=%s after %.1fs", isReady ? "True" : "False",
                  Time::RealtimeSinceStartup() - started);
    LookLog(line);
    if (!isReady) co_return false;
    try {
        printer->SetVisible(false);
    } catch (const std::exception& error) {
        LookLog(std::string("hide printer ") + error.what());
    }
    // The script chapters' printer is drawn by the front end; it has no panel to copy from here.
    LookLog("no panel");
    co_return true;
}

std::string ChaptersLook::GetExitButtonLabel(std::string_view language) {
    if (language == "ru") return "В меню";
    if (language == "uk") return "До меню";
    if (language == "de") return "Menü";
    if (language == "es") return "Menú";
    if (language == "ja") return "メニュー";
    if (language == "ko") return "메뉴";
    if (language == "zh") return "菜单";
    return "Menu";
}

}  // namespace orvane
