/*
 * Copies the look of the script chapters' printer onto the story-graph player and logs what came
 * of it. MatchChaptersLook drives the work: it polls the printer frame by frame, hides it, then
 * runs the copy steps, each in its own try block. CloneTopBar is the step that leaves state
 * behind, a reference to the copied bar and the subscription on its exit button.
 */
#include "storygraph/ChaptersLook.h"

#include <cstdio>
#include <exception>

#include "platform/engine/DataFolder.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/WallClock.h"
#include "platform/tasks/Awaitables.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/vn/Engine.h"
#include "platform/vn/actors/TextPrinterManager.h"

namespace orvane {

namespace {
// The check is static and outlives a visit, so a static reset empties it and readiness again
// follows the engine.
const bool registered = StaticState::OnReset([] { ChaptersLook::PrinterReady() = nullptr; });

constexpr const char* kTopBarName = "BarTopDialog";

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

// A new widget of the same kind with the same settings; kinds the copy does not know become plain
// widgets. Every button, a TitleAndSaveButton too, becomes a plain one.
std::unique_ptr<Widget> CopyOne(const Widget& source) {
    std::unique_ptr<Widget> copy;
    if (auto* label = dynamic_cast<const Label*>(&source)) {
        auto made = std::make_unique<Label>(source.Name(), label->Text());
        made->SetColor(label->GetColor());
        made->SetFontSize(label->FontSize());
        copy = std::move(made);
    } else if (auto* image = dynamic_cast<const Image*>(&source)) {
        auto made = std::make_unique<Image>(source.Name(), image->SpritePath());
        made->SetColor(image->GetColor());
        made->SetFillAmount(image->FillAmount());
        made->SetEnabled(image->Enabled());
        copy = std::move(made);
    } else if (auto* button = dynamic_cast<const Button*>(&source)) {
        auto made = std::make_unique<Button>(source.Name());
        made->SetInteractable(button->Interactable());
        copy = std::move(made);
    } else if (auto* group = dynamic_cast<const CanvasGroup*>(&source); group && !dynamic_cast<const Canvas*>(&source)) {
        // A Canvas is kept out of this branch and becomes a plain widget, even where it also casts
        // to CanvasGroup.
        auto made = std::make_unique<CanvasGroup>(source.Name());
        made->SetAlpha(group->Alpha());
        made->SetInteractable(group->Interactable());
        made->SetBlocksRaycasts(group->BlocksRaycasts());
        copy = std::move(made);
    } else {
        copy = std::make_unique<Widget>(source.Name());
    }
    // These settings are common to all kinds. Children are not copied here;
    // CopyWithoutTitleButtons adds them.
    copy->SetActive(source.IsActiveSelf());
    copy->SetBlocking(source.IsBlocking());
    copy->Rect() = source.Rect();
    return copy;
}
}  // namespace

// Returned by reference, so the check is replaced by assigning to the result. The static inside is
// built on the first call, which makes the order of static initializers irrelevant.
std::function<bool()>& ChaptersLook::PrinterReady() {
    (void)registered;
    static std::function<bool()> ready;
    return ready;
}

ChaptersLook::ChaptersLook() : saver_(DataFolder::Path() / kLogFileName) {}

// The text grows as long as the object lives, and each call hands over all of it, so a later save
// also holds the earlier lines.
void ChaptersLook::LookLog(std::string_view message) {
    const auto now = WallClock::Current().LocalNow().Local();
    char stamp[16];
    // Two digits per number, as in "09:05:03 ", make nine characters and a terminator, which fit
    // the buffer.
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d ", now.hour, now.minute, now.second);
    text_ += stamp;
    text_ += message;
    text_ += '\n';
    // A failed write is logged by the saver and otherwise ignored.
    saver_.SaveAsync(text_).Forget();
}

// The parameters are taken by value because the coroutine suspends and references could dangle by
// then. The result tells whether the printer became ready: a missing panel or a failed copy step
// still gives true.
Task<bool> ChaptersLook::MatchChaptersLook(LookTargets targets, CancellationToken token) {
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
    // Asked once before the loop, so a printer that is ready at once costs no frame.
    bool isReady = ready();
    // The time is tested before each frame, so the wait can overrun the limit by about one frame.
    while (!isReady && Time::RealtimeSinceStartup() - started < kPrinterWaitSeconds) {
        co_await NextFrame(token);
        isReady = ready();
    }
    char line[64];
    std::snprintf(line, sizeof line, "printer completed=%s after %.1fs", isReady ? "True" : "False",
                  Time::RealtimeSinceStartup() - started);
    LookLog(line);
    if (!isReady) co_return false;
    Canvas* panel = printer->Panel();
    if (!panel) {
        LookLog("no panel");
        co_return true;
    }
    try {
        // The steps below still read the widgets of the hidden panel, and CloneTopBar switches its
        // own copy on.
        printer->SetVisible(false);
        panel->SetActive(false);
    } catch (const std::exception& error) {
        LookLog(std::string("hide printer ") + error.what());
    }
    try {
        CopyTextStyles(*panel, targets);
    } catch (const std::exception& error) {
        LookLog(std::string("text style ") + error.what());
    }
    try {
        WidenDialogueBox(targets);
    } catch (const std::exception& error) {
        LookLog(std::string("widen ") + error.what());
    }
    try {
        CloneTopBar(*panel, targets);
    } catch (const std::exception& error) {
        LookLog(std::string("top bar ") + error.what());
    }
    co_return true;
}

void ChaptersLook::CopyTextStyles(const Widget& panel, const LookTargets& targets) {
    Label* source = panel.Find<Label>(TextPrinterActor::kTextLabel);
    char style[64] = "none";
    if (source) std::snprintf(style, sizeof style, "%g #%s", static_cast<double>(source->FontSize()), source->GetColor().ToHex().c_str());
    LookLog(std::string("srcText=") + style + " dialogueTxt=" + (targets.dialogueTxt ? targets.dialogueTxt->Name() : "none"));
    if (source && targets.dialogueTxt) {
        targets.dialogueTxt->SetColor(source->GetColor());
        targets.dialogueTxt->SetFontSize(source->FontSize());
    }
    // The speaker's name would take the font of "author_panel"; labels here carry no font.
}

void ChaptersLook::WidenDialogueBox(const LookTargets& targets) {
    if (!targets.dialogueTxt) return;
    // Starts at the text's parent and gives up at the first Canvas or at the root, leaving the
    // layout unchanged.
    for (Widget* parent = targets.dialogueTxt->Parent(); parent && !dynamic_cast<Canvas*>(parent); parent = parent->Parent()) {
        auto* image = dynamic_cast<Image*>(parent);
        if (!image || image->SpritePath().empty()) continue;
        // Across the whole width: no sideways offset; the height stays.
        image->Rect().anchoredPosition.x = 0;
        LookLog("widen " + image->Name());
        return;
    }
    LookLog("widen none");
}

void ChaptersLook::CloneTopBar(const Widget& panel, const LookTargets& targets) {
    const Widget* source = panel.Find(kTopBarName);
    Button* exitButton = targets.exitToMenuBtn;
    Widget* parent = exitButton ? exitButton->Parent() : nullptr;
    if (!source || !parent) {
        LookLog(std::string("no bar src=") + TrueOrFalse(source != nullptr) + " exitBtn=" + TrueOrFalse(parent != nullptr));
        return;
    }
    // Built off the tree, so the copy is inactive until it is placed.
    std::unique_ptr<Widget> built = CopyWithoutTitleButtons(*source);
    built->SetActive(false);
    Widget& copy = parent->InsertChild(exitButton->SiblingIndex(), std::move(built));
    // The copied rect was meant for a place in the printer's panel, so the default one replaces it
    // under the new parent.
    copy.Rect() = {};
    copy.SetActive(true);
    // The copied groups carry the printer's values, which may be faded or blocked, so each one
    // found is opened.
    for (auto* group : copy.FindAll<CanvasGroup>()) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    // On top, with the end screen and the overlays above it.
    parent->AddChild(parent->DetachChild(copy));
    // Detaching and adding again puts a widget last among its siblings, so the order here decides
    // the layers. With overlays A and B the result is bar, end screen, A, B.
    std::vector<Widget*> above{targets.endScreen};
    above.insert(above.end(), targets.overlays.begin(), targets.overlays.end());
    for (Widget* widget : above) {
        // Null entries and widgets under another parent are left where they are.
        if (widget && widget->Parent() == parent) parent->AddChild(parent->DetachChild(*widget));
    }

    auto buttons = copy.FindAll<Button>();
    // The first button is the fallback. A name containing "exit" in lower case replaces it, and
    // among several the last one wins.
    Button* chosen = buttons.empty() ? nullptr : buttons.front();
    for (Button* button : buttons) {
        if (button->Name().find("exit") != std::string::npos) chosen = button;
        button->SetInteractable(true);
    }
    LookLog("top bar cloned, buttons=" + std::to_string(buttons.size()) + " exit=" + (chosen ? chosen->Name() : "none") +
            " parent=" + parent->Name());
    // A bar without buttons could not take over the exit, so the copy is removed and the player's
    // own exit button stays.
    if (!chosen) {
        copy.Destroy();
        return;
    }
    // The callback is copied into the handler, since targets may be gone when the click comes.
    topBarExit_ = chosen->OnClick().Subscribe([onExit = targets.onExit] {
        if (onExit) onExit();
    });
    // Hidden only after the copied button is wired, so each earlier return leaves the player's own
    // exit in use.
    exitButton->SetActive(false);
    topBar_ = &copy;
}

// Each child's subtree is finished before it is attached, and siblings keep their order. CopyOne
// builds new widgets from plain settings, so no click handler comes along with a button.
std::unique_ptr<Widget> ChaptersLook::CopyWithoutTitleButtons(const Widget& source) {
    std::unique_ptr<Widget> copy = CopyOne(source);
    for (size_t i = 0; i < source.ChildCount(); ++i) copy->AddChild(CopyWithoutTitleButtons(source.ChildAt(i)));
    return copy;
}

// Compares the whole code, so "de" gives "Menü" while "de-AT" falls through to "Menu".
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
