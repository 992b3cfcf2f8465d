/*
 * Plays a chapter's story graph on the shared screen, one node at a time. Start wires the buttons
 * and launches a display routine, which fills the screen, runs the node's events, saves, unlocks
 * input and reveals the text. A tap or a silent branch leads to Advance, which runs the choice's
 * events, cancels that routine, moves on and starts the next one. When no node follows, the
 * chapter is marked finished and the end panel offers a replay or the menu. The input lock, the
 * cancellation source and the leaving flag keep these paths from overlapping.
 */
#include "storygraph/Scenara_DisplayUI.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "core/AnalyticService.h"
#include "core/BalanceService.h"
#include "core/Price.h"
#include "monetization/AdsService.h"
#include "monetization/InterstitialPacer.h"
#include "monetization/PopupService.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Ref.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Utf8.h"
#include "platform/engine/World.h"
#include "platform/tasks/Awaitables.h"
#include "platform/tasks/OperationCanceled.h"
#include "platform/ui/RichText.h"
#include "platform/vn/Engine.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/TextManager.h"
#include "platform/vn/UIManager.h"
#include "story/ChapterService.h"
#include "story/ChapterStateService.h"
#include "story/chapters/ComingSoonChapterUI.h"
#include "story/community/CommunityLinks.h"
#include "storygraph/ChapterStatsSnapshot.h"
#include "storygraph/ChaptersLook.h"
#include "storygraph/NodeEventExecutor.h"
#include "storygraph/ScenaraGameOptions.h"
#include "storygraph/ScenaraUI.h"
#include "storygraph/Scenara_MusicSource.h"
#include "storygraph/SpeakerNames.h"
#include "storygraph/StoryTokens.h"
#include "storygraph/TextTrim.h"

namespace orvane {

namespace {
// Does nothing without the analytics service, so callers need no check of their own.
void Analytics(const std::function<void(AnalyticService&)>& call) {
    if (auto* analytics = Engine::TryGetService<AnalyticService>()) call(*analytics);
}

// The next reveal step at `at`: a whole tag, or one code point.
size_t RevealStep(std::string_view text, size_t at) {
    // A '<' counts as a tag only if a '>' comes before the next '<' and RichText::Strip changes
    // the piece. In "<b>Hi" the first step is the three bytes "<b>"; in "a < b" the '<' has no
    // closing mark and is revealed as a plain character.
    if (text[at] == '<') {
        auto close = text.find('>', at + 1);
        auto nextOpen = text.find('<', at + 1);
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
            auto chunk = text.substr(at, close - at + 1);
            if (RichText::Strip(chunk) != chunk) return chunk.size();
        }
    }
    // Stepping by the decoded length keeps a multi-byte character whole: a Cyrillic letter takes
    // two bytes in one step.
    return Utf8::DecodeAt(text, at).length;
}
Scenara_DisplayUI*& CurrentPlayer() {
    static Scenara_DisplayUI* current = nullptr;
    return current;
}
// Forgets the player on a static reset, so Current does not hand out one from before it.
const bool registered = StaticState::OnReset([] { CurrentPlayer() = nullptr; });
}  // namespace

Scenara_DisplayUI* Scenara_DisplayUI::Current() {
    (void)registered;
    return CurrentPlayer();
}

// Looked up at each use instead of being stored, because the screen belongs to the UI manager and
// can be gone after a wait. Callers must expect null.
ScenaraUI* Scenara_DisplayUI::View() const {
    auto* ui = Engine::TryGetService<UIManager>();
    return ui ? ui->GetUI<ScenaraUI>() : nullptr;
}

// ---- Start ----

void Scenara_DisplayUI::Awake() {
    // Registered before the base class wakes, so code running in DisplayBase::Awake already finds
    // this player through Current.
    CurrentPlayer() = this;
    DisplayBase::Awake();
    Own(Application::FocusChanged().Subscribe([this](bool hasFocus) {
        if (!hasFocus) SaveAndFlush();
    }));
    Own(Application::Quitting().Subscribe([this] { SaveAndFlush(); }));
    Own(Application::PauseChanged().Subscribe([this](bool paused) {
        if (paused) {
            progress_.LogExit(currentNode, "background");
        } else {
            // Coming back from the background begins a new session before the resume is logged, so
            // the resume belongs to the new session.
            progress_.StartSession();
            progress_.LogResume(currentNode, "app_return");
        }
    }));
}

// Checks what the chapter needs, wires the screen, clears it, then starts the first display. The
// order matters: listeners and the lock are in place before the screen is shown, and the progress
// order exists before anything is logged against it.
void Scenara_DisplayUI::Start() {
    if (auto* localization = Engine::TryGetService<LocalizationManager>()) LangType = localization->SelectedLocale();
    auto* view = View();
    // The message names the first thing missing, in the order screen, graph, first node. Leaving
    // for the menu works without a screen, since the exit steps check for it themselves.
    if (!view || !storiesStorage || !currentNode) {
        Log::Error("[Scenara] The chapter cannot start: " +
                   std::string(!view ? "the player's screen is missing" : !storiesStorage ? "its story graph did not load" : "it has no first node") +
                   ". Back to the menu.");
        ExitToMainMenu();
        return;
    }
    Own(view->nextBtn.OnClick().Subscribe([this] { TapNext(); }));
    for (int i = 0; i < 3; ++i) {
        Own(view->choiceBtn[static_cast<size_t>(i)]->OnClick().Subscribe([this, i] { TapChoice(i); }));
    }
    Own(view->exitToMenuBtn.OnClick().Subscribe([this] { ExitToMainMenu(); }));
    Own(view->menuBtn.OnClick().Subscribe([this] { ExitToMainMenu(); }));
    Own(view->recapContinue.OnClick().Subscribe([this] { DismissRecap(); }));
    ScenaraUI::ButtonLabel(view->exitToMenuBtn).SetText(ChaptersLook::GetExitButtonLabel(LangType));
    ScenaraUI::ButtonLabel(view->menuBtn).SetText(ChaptersLook::GetExitButtonLabel(LangType));
    ClearEarlierVisit(*view);
    view->restartBtn.SetActive(false);
    view->endScreen.SetActive(false);
    view->recap.SetActive(false);
    // Nothing can be tapped before the first node is on screen.
    inputLocked_ = true;
    HideAdvanceButtons();
    SetAdvanceButtonsInteractable(false);
    view->Show();

    // A launch counts as fresh only if it is not a resume and stands on a start node. A launch
    // into the middle of the story is neither fresh nor resumed: its node events still run, but no
    // snapshot is taken.
    const bool freshStart = !isResumingSession && currentNode->startNode;
    // The progress counts the whole chapter; a visit launched into a part the first one never
    // reaches counts from that part.
    progress_.BuildNodeOrder(storiesStorage->FirstPart());
    // A negative percentage means the node is not in the order just built, so the order is rebuilt
    // from the current part.
    if (progress_.CurrentPct(currentNode) < 0) progress_.BuildNodeOrder(story);
    progress_.StartSession();
    if (freshStart) {
        Analytics([](AnalyticService& a) { a.SendProgressEvent(AnalyticsChapterName, 0); });
        ChapterProgressLog::ResetForFreshStart();
        // Must come before StartDisplay, whose first node may run events that change the stats
        // this snapshot records.
        ChapterStatsSnapshot::Take(*storiesStorage);
    } else {
        progress_.LogResume(currentNode, "reopen");
    }
    // A resumed session shows its node without running the node's events again; they ran and were
    // saved on the first display, and a second run would apply stat changes twice.
    StartDisplay(true, freshStart || !isResumingSession);
}

void Scenara_DisplayUI::ClearEarlierVisit(ScenaraUI& view) {
    // The screen outlives the scene: a replay or a later visit must not start under the last
    // node, its panel or its loading overlay.
    view.characterName.SetText("");
    view.dialogue.SetText("");
    view.background.SetSpritePath("");
    // The end screen of the last visit hid the way out.
    view.exitToMenuBtn.SetActive(true);
    // Sprites of the last visit were made by another player, so this one's spriteImages_ does not
    // list them and they are removed through their parent.
    for (auto* sprite : view.spritesAnchor.Children()) sprite->Destroy();
    for (Widget* parent : std::initializer_list<Widget*>{&view.endScreen, &view.Root()}) {
        for (auto* child : parent->Children()) {
            if (child->Name() == "Panel" || child->Name() == "Loading") child->Destroy();
        }
    }
}

// Each display gets its own cancellation source, so cancelling the old routine cannot touch the
// new one. Advance stops the running routine before it calls this. The framed form, used once by
// Start, adds the cover, the look and the recap before the node.
void Scenara_DisplayUI::StartDisplay(bool framed, bool executeNodeEvents) {
    displaySource_ = CancellationSource();
    auto token = displaySource_.Token();
    Task<> routine = framed ? WithChaptersLook(executeNodeEvents && currentNode->startNode && !isResumingSession, executeNodeEvents, token)
                            : DisplayCurrentNode(executeNodeEvents, token);
    routine.Forget();
}

// Keeps the cover up while the look is matched, so the unfinished screen is not seen. Setting
// coverFadeLeft_ only starts the countdown; Update takes the cover down when it runs out, while
// this routine goes on to the recap or the node.
Task<> Scenara_DisplayUI::WithChaptersLook(bool recap, bool executeNodeEvents, CancellationToken token) {
    auto* view = View();
    if (view) view->cover.SetActive(true);
    bool matched = co_await look_.MatchChaptersLook(token);
    (void)matched;
    co_await NextFrame(token);
    coverFadeLeft_ = kCoverFadeSeconds;
    if (recap) co_await ShowRecap(token);
    co_await DisplayCurrentNode(executeNodeEvents, token);
}

// Shows the recap and waits for its dismissal. Without body text it returns at once and the
// chapter goes straight to its first node; a missing title or button text only leaves that label
// empty.
Task<> Scenara_DisplayUI::ShowRecap(CancellationToken token) {
    auto* texts = Engine::TryGetService<TextManager>();
    auto* view = View();
    if (!texts || !view) co_return;
    auto body = texts->TryGetText("Script", "T_Ch12Recap");
    if (!body || IsBlankText(*body)) co_return;
    view->recapTitle.SetText(texts->TryGetText("Script", "T_Ch12RecapTitle").value_or(""));
    view->recapBody.SetText(*body);
    ScenaraUI::ButtonLabel(view->recapContinue).SetText(texts->TryGetText("Script", "T_Ch12RecapContinue").value_or(""));
    view->recap.SetActive(true);
    // Cleared before the wait, or a dismissal left from an earlier recap would end this one at
    // once.
    recapDismissed_ = false;
    recapShownAt_ = Time::RealtimeSinceStartup();
    // Called once here so the hint is hidden from the start instead of keeping its last opacity
    // until the next Update.
    UpdateRecapHint();
    co_await WaitUntil([this] { return recapDismissed_; }, token);
    if (auto* shown = View()) shown->recap.SetActive(false);
}

// A tap before the minimum time is dropped, not remembered, so the reader has to tap again later.
void Scenara_DisplayUI::DismissRecap() {
    if (IsRecapClosable()) recapDismissed_ = true;
}

// Zero until the minimum time, then a pulse between 0.55 and 1. It starts at 0.55, because the
// sine of 0 is 0, and peaks about 0.79 seconds later, when the doubled time reaches a quarter
// turn.
double Scenara_DisplayUI::RecapHintAlpha(double secondsShown) {
    if (secondsShown < kRecapMinSeconds) return 0;
    return 0.55 + 0.45 * std::abs(std::sin(2 * (secondsShown - kRecapMinSeconds)));
}

void Scenara_DisplayUI::UpdateRecapHint() {
    auto* view = View();
    if (!view || !view->recap.IsActiveSelf()) return;
    // The hint shows once a tap can close the recap, and pulses from then on.
    auto& hint = ScenaraUI::ButtonLabel(view->recapContinue);
    Color color = hint.GetColor();
    color.a = static_cast<float>(RecapHintAlpha(Time::RealtimeSinceStartup() - recapShownAt_));
    hint.SetColor(color);
}

// Uses real time, so a paused or slowed game clock does not hold the recap open.
bool Scenara_DisplayUI::IsRecapClosable() const { return Time::RealtimeSinceStartup() - recapShownAt_ > kRecapMinSeconds; }

// The dismissed flag is tested too, because the widget stays active until ShowRecap resumes from
// its wait.
bool Scenara_DisplayUI::IsRecapShown() const {
    auto* view = View();
    return view && view->recap.IsActiveSelf() && !recapDismissed_;
}

bool Scenara_DisplayUI::IsCoverUp() const {
    auto* view = View();
    return view && view->cover.IsActiveSelf();
}

// ---- Display ----

Task<> Scenara_DisplayUI::DisplayCurrentNode(bool executeNodeEvents, CancellationToken token) {
    auto* view = View();
    const NodeData* node = currentNode;
    if (!view || !node) co_return;
    ++displayCount_;
    inputLocked_ = true;
    revealing_ = false;
    revealed_ = false;
    SetAdvanceButtonsInteractable(false);
    HideAdvanceButtons();

    // The name is localized first and its tokens are resolved afterwards, so a token inside a
    // translated name is replaced too.
    view->characterName.SetText(StoryTokens::Resolve(SpeakerNames::LocalizeCharacterName(node->characterName)));
    ShowSprites();
    ShowBackground();
    if (!node->backgroundMusic.empty() && Scenara_MusicSource::instance) Scenara_MusicSource::instance->Play(node->backgroundMusic);
    if (!node->soundEffect.empty() && Scenara_SfxSource::instance) Scenara_SfxSource::instance->Play(node->soundEffect);

    if (executeNodeEvents) NodeEventExecutor::ExecuteAll(node->GetNodeEvents());
    // At once: the stats and flags just written and the position belong together.
    Save();

    // Comes after the node's events, because the open choices depend on stats and flags those
    // events may have just changed.
    ShowButtons();
    // Input opens before the text is revealed, so a tap during the reveal moves on at once.
    // Advance then cancels the token, and the steps after the reveal are not reached for that
    // node.
    inputLocked_ = false;
    SetAdvanceButtonsInteractable(true);
    PreloadNextNodeSprites();

    co_await RevealText(node->GetLocaleDialogue(LangType), token);

    Save();
    revealed_ = true;
    progress_.LogProgress(currentNode);
    int silent = -1;
    // The choice is posted for Update instead of being followed here, because Advance would cancel
    // the very routine that is running. The blank-text test must match the one in ShowButtons:
    // that one leaves Next hidden for exactly these nodes, and only this post moves them on.
    if (TryGetSilentBranchChoice(silent) && IsBlankText(node->GetLocaleDialogue(LangType))) pendingAutoAdvance_ = silent;
}

Task<> Scenara_DisplayUI::RevealText(std::string text, CancellationToken token) {
    auto* view = View();
    if (!view) co_return;
    view->dialogue.SetText("");
    const float speed = scenara::GameOptions::readSpeed();
    if (text.empty()) co_return;
    if (speed <= 0) {
        view->dialogue.SetText(text);
        co_return;
    }
    revealing_ = true;
    const double stepSeconds = 0.01 / speed;
    std::string shown;
    for (size_t at = 0; at < text.size();) {
        const size_t step = RevealStep(text, at);
        shown.append(text, at, step);
        at += step;
        // The screen is fetched again on each step because it may have gone during the delay; the
        // reveal then runs on without drawing.
        if (auto* current = View()) current->dialogue.SetText(shown);
        co_await Delay(stepSeconds, TimeKind::Scaled, token);
    }
    revealing_ = false;
}

void Scenara_DisplayUI::HideAdvanceButtons() {
    auto* view = View();
    if (!view) return;
    view->nextBtn.SetActive(false);
    for (size_t i = 0; i < 3; ++i) {
        view->choiceBtn[i]->SetActive(false);
        view->choicePrice[i]->SetActive(false);
    }
}

// Picks one of three forms: a silent branch, a plain Next, or the row of choices. It only turns
// buttons on, so HideAdvanceButtons must have run first, as DisplayCurrentNode does.
void Scenara_DisplayUI::ShowButtons() {
    auto* view = View();
    const NodeData& node = *currentNode;
    int silent = -1;
    // Cleared for each node, or TapNext would follow the branch remembered from an earlier one.
    silentChoice_ = -1;
    if (TryGetSilentBranchChoice(silent)) {
        // With text the reader taps Next along the chosen link; without, the node passes itself.
        if (!IsBlankText(node.GetLocaleDialogue(LangType))) {
            silentChoice_ = silent;
            view->nextBtn.SetActive(true);
        }
        return;
    }
    if (node.choices < 2) {
        view->nextBtn.SetActive(true);
        return;
    }
    bool anyOpen = false;
    // A count of 3 shows three buttons, and any other count that gets this far shows two.
    const int shown = node.choices == 3 ? 3 : 2;
    for (int i = 0; i < shown; ++i) {
        const bool open = IsChoiceOpen(i);
        anyOpen = anyOpen || open;
        auto& button = *view->choiceBtn[static_cast<size_t>(i)];
        button.SetActive(open);
        ScenaraUI::ButtonLabel(button).SetText(node.GetLocaleChoiceText(LangType, i));
        auto& price = *view->choicePrice[static_cast<size_t>(i)];
        price.SetActive(open);
        price.SetText(ConvertSecondsToTimeString(node.GetChoicePrice(i)));
    }
    // With every choice closed the reader would be stuck, so Next is offered; silentChoice_ is -1
    // here, which makes TapNext follow link 0.
    if (!anyOpen) {
        Log::Warning("[Scenara] Node '" + node.guid + "' offers no open choice; Next follows its first link.");
        view->nextBtn.SetActive(true);
    }
}

void Scenara_DisplayUI::ShowSprites() {
    auto* view = View();
    const NodeData& node = *currentNode;
    for (auto& image : spriteImages_) {
        // The references are weak: an image may already have been destroyed with its parent, and
        // then there is nothing left to do for it.
        if (auto* alive = image.Get()) alive->Destroy();
    }
    spriteImages_.clear();
    for (const auto& key : node.sprites) {
        if (key.empty()) continue;
        auto& image = view->spritesAnchor.AddChild<Image>("CharSprite", key);
        // Loads are immediate here; one requested ahead is taken out of the map.
        preloadHandles_.erase(key);
        spriteImages_.emplace_back(image);
    }
    // What remains was requested for other nodes and is dropped. A node without sprites keeps the
    // requests, so they can still serve a later node.
    if (!node.sprites.empty()) preloadHandles_.clear();
}

void Scenara_DisplayUI::ShowBackground() {
    const NodeData& node = *currentNode;
    // A node without a background keeps the picture of the node before it.
    if (node.backgroundSpr.empty()) return;
    auto* view = View();
    const std::string old = view->background.SpritePath();
    view->background.SetSpritePath(node.backgroundSpr);
    // No fade for the first picture of a visit, where there is nothing to fade from, or for the
    // same picture again.
    if (!old.empty() && old != node.backgroundSpr) {
        // A newer crossfade replaces a running one.
        fadeOverlaySprite_ = old;
        backgroundFadeLeft_ = BackgroundFadeSeconds;
    }
}

void Scenara_DisplayUI::PreloadNextNodeSprites() {
    if (!story || !currentNode) return;
    // A node with no choices still has link 0 behind its Next button, so at least one link is
    // looked at.
    const int links = std::max(currentNode->choices, 1);
    for (int i = 0; i < links; ++i) {
        const NodeData* next = story->GetNextNode(currentNode->guid, i);
        if (!next) continue;
        for (const auto& key : next->sprites) {
            // Emplacing a key that is already there changes nothing, so nodes sharing a sprite
            // request it once.
            if (!key.empty()) preloadHandles_.emplace(key, true);
        }
    }
}

// ---- Choices ----

bool Scenara_DisplayUI::IsChoiceOpen(int index) const {
    const NodeData* target = GetNextNodeByChoice(index);
    if (!target || !IsNodeUnlocked(*target)) return false;
    const std::string* condition = currentNode->GetChoiceCondition(index);
    return !condition || IsConditionMet(*condition);
}

// A node with two or more choices, all without text, is a branch the story decides itself. The
// first open choice wins: with the first closed and the second and third open, the result is 1. If
// none is open, it is link 0, so the story still moves on.
bool Scenara_DisplayUI::TryGetSilentBranchChoice(int& winningChoiceIndex) const {
    winningChoiceIndex = -1;
    if (!currentNode || currentNode->choices < 2) return false;
    for (int i = 0; i < currentNode->choices; ++i) {
        if (!IsBlankText(currentNode->GetLocaleChoiceText(LangType, i))) return false;
    }
    for (int i = 0; i < currentNode->choices; ++i) {
        if (IsChoiceOpen(i)) {
            winningChoiceIndex = i;
            return true;
        }
    }
    winningChoiceIndex = 0;
    return true;
}

// Minutes are not turned into hours: 90 gives "01:30" and 3725 gives "62:05".
std::string Scenara_DisplayUI::ConvertSecondsToTimeString(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void Scenara_DisplayUI::SetAdvanceButtonsInteractable(bool interactable) {
    auto* view = View();
    if (!view) return;
    view->nextBtn.SetInteractable(interactable);
    for (auto* button : view->choiceBtn) button->SetInteractable(interactable);
}

// Takes the price as well as testing for it: true means the balance has already been reduced, so
// call it once per purchase. On a shortage nothing is taken, the event is logged and a rewarded
// video is offered if one is loaded.
bool Scenara_DisplayUI::IsCanPaid(int cost) {
    // Refused first, because reducing the balance by a negative price would add to it.
    if (cost < 0) {
        Log::Error("[Scenara] A choice price of " + std::to_string(cost) + " is refused.");
        return false;
    }
    auto* balance = Engine::TryGetService<BalanceService>();
    const Price price(CurrencyType::TimeCurrency, cost);
    if (balance && balance->CheckBalance(price)) {
        balance->ReduceBalance(price);
        return true;
    }
    progress_.LogNoCurrency(currentNode, cost);
    auto* ads = Engine::TryGetService<AdsService>();
    if (ads && ads->LoadedRewardVideo()) {
        Analytics([](AnalyticService& a) { a.SendOtherEvent(AnalyticsChapterName, "rewarded_offer", "paid_choice"); });
        if (auto* popups = PopupService::Instance()) popups->ShowPopup(PopupType::RewardAds);
    } else {
        Log::Error("Failed to get service 'MonetizationService'");
    }
    return false;
}

// ---- Advance ----

void Scenara_DisplayUI::TapNext() { NextNode(silentChoice_ >= 0 ? silentChoice_ : 0); }

void Scenara_DisplayUI::TapChoice(int index) {
    // The lock is checked before anything is paid.
    if (inputLocked_ || !currentNode || finished_) return;
    // Payment comes before any step of Advance, so a refused choice leaves the node, its events
    // and its buttons as they were.
    if (!IsCanPaid(currentNode->GetChoicePrice(index))) return;
    Advance(index);
}

void Scenara_DisplayUI::NextNode(int choiceId) {
    if (inputLocked_) return;
    Advance(choiceId);
}

// The one way off a node, for taps and silent branches alike. It reports the choice, runs its
// events, clears the old display, moves, and then starts the next display or ends the chapter. It
// does not test the lock; its callers do.
void Scenara_DisplayUI::Advance(int choiceId) {
    // An end node that names the part after it goes on there, as a resume on it would.
    const bool toNextPart = lastNode && currentNode && currentNode->nextStoryPart && currentNode->nextStoryPart->GetFirstNode();
    // An end node with no part to follow finishes here, before any choice is reported or its
    // events run.
    if (lastNode && !toNextPart) {
        OnChapterFinished();
        ShowEndScreen();
        return;
    }
    const NodeData* node = currentNode;
    if (node && node->choices > 1) {
        // The English text is reported whatever the reader's language, so one choice has one name
        // in the analytics. Silent branches have no text and are not reported.
        const std::string text = node->GetLocaleChoiceText("en", choiceId);
        if (!IsBlankText(text)) {
            const std::string group = node->guid.substr(0, 8);
            const int price = node->GetChoicePrice(choiceId);
            Analytics([&](AnalyticService& a) {
                a.SendChoice(AnalyticsChapterName, group, text);
                if (price > 0) a.SendOtherEvent(AnalyticsChapterName, "paid_choice", group + ":" + text);
            });
            // Logged before the choice's events run and the node changes, since the callback tests
            // which choices are open on the current node and with the current stats.
            progress_.LogChoice(node, group, choiceId, [this](int i) { return IsChoiceOpen(i); });
        }
    }
    // Stays locked until the next node has its buttons, so a second tap cannot advance twice.
    inputLocked_ = true;
    SetAdvanceButtonsInteractable(false);
    // Runs before the move, so conditions checked for the next node already count what this choice
    // changed. The node is still the one left behind.
    if (node) NodeEventExecutor::ExecuteAll(node->GetChoiceEvents(choiceId));
    StopDisplayRoutine();
    for (auto& image : spriteImages_) {
        if (auto* alive = image.Get()) alive->Destroy();
    }
    spriteImages_.clear();
    // Copied before the move, to be compared with the background of the node that follows.
    const std::string oldBackground = node ? node->backgroundSpr : std::string();
    if (toNextPart) {
        TryEnterNextStoryPart();
    } else {
        MoveToNextNode(choiceId);
    }
    if (currentNode) {
        // An interstitial is tried only on a visible scene change, when both nodes name a
        // background and the two differ. A next node without one keeps the old picture and does
        // not count.
        if (!oldBackground.empty() && !currentNode->backgroundSpr.empty() && oldBackground != currentNode->backgroundSpr &&
            InterstitialPacer::IsDue()) {
            InterstitialPacer::TryShowAsync("ch12_scene_change").Forget();
        }
        StartDisplay(false, true);
        return;
    }
    inputLocked_ = false;
    OnChapterFinished();
    ShowEndScreen();
}

// Also drops a branch already posted, or Update would apply the old node's choice to the next one.
void Scenara_DisplayUI::StopDisplayRoutine() {
    displaySource_.Cancel();
    revealing_ = false;
    pendingAutoAdvance_ = -1;
}

void Scenara_DisplayUI::Update() {
    // Unscaled time lets the cover and the background fade finish even while the game clock is
    // stopped. In both counters -1 means that no fade is running.
    const double dt = Time::UnscaledDeltaTime();
    if (coverFadeLeft_ >= 0) {
        coverFadeLeft_ -= dt;
        if (coverFadeLeft_ <= 0) {
            coverFadeLeft_ = -1;
            if (auto* view = View()) view->cover.SetActive(false);
        }
    }
    if (backgroundFadeLeft_ >= 0) {
        backgroundFadeLeft_ -= dt;
        if (backgroundFadeLeft_ <= 0) {
            backgroundFadeLeft_ = -1;
            fadeOverlaySprite_.clear();
        }
    }
    if (IsRecapShown()) UpdateRecapHint();
    // Silent branches posted by the displays; each may post the next one.
    for (int advanced = 0; pendingAutoAdvance_ >= 0 && advanced < kMaxAutoAdvancesPerFrame; ++advanced) {
        const int choice = pendingAutoAdvance_;
        pendingAutoAdvance_ = -1;
        NextNode(choice);
    }
}

// ---- End and exit ----

namespace {
struct BuiltInText {
    std::string_view key, english;
};
// Keys and placeholders must match the calls of T: a key missing here falls back to the Russian
// text, and a changed placeholder stays on screen unreplaced.
constexpr BuiltInText kEnglishTexts[] = {
    {"T_EndTitle", "Congratulations! Chapter 12 is complete"},
    {"T_EndBody", "The story continues — the next chapter is in development. Stay tuned!"},
    {"T_EndReward", "Reward: %S souls and %M minutes"},
    {"T_EndReplay", "Play again (15 souls)"},
    {"T_EndMenu", "Main menu"},
    {"T_EndCommunity", "Chapter 13 — %D. News in our community"},
    {"T_ReplayTitle", "Play the chapter again?"},
    {"T_ReplayBody", "The chapter will start from the beginning. Cost: %P souls."},
    {"T_ReplayYes", "Yes"},
    {"T_ReplayNo", "No"},
    {"T_Loading", "Loading..."},
};

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// The main chapter being played, by its start script.
const Chapter* PlayedChapter(ChapterService& chapters, ChapterStateService& states) {
    for (const auto* chapter : states.AllChapters()) {
        if (chapter->StartScript == chapters.Chapter()) return chapter;
    }
    return nullptr;
}
}  // namespace

// Looks first for a non-blank record in the "Script" texts. Failing that, "ru" gets the fallback
// written at the call and other languages the built-in English. For "de" without a record,
// "T_ReplayYes" gives "Yes".
std::string Scenara_DisplayUI::T(std::string_view key, std::string_view fallback) const {
    auto* texts = Engine::IsInitialized() ? Engine::TryGetService<TextManager>() : nullptr;
    if (texts) {
        auto record = texts->TryGetText("Script", key);
        if (record && !IsBlankText(*record)) return *record;
    }
    if (LangType == "ru") return std::string(fallback);
    for (const auto& text : kEnglishTexts) {
        if (text.key == key) return std::string(text.english);
    }
    return std::string(fallback);
}

// One key per chapter, such as "EndReward_CH12", which is also the key used without a chapter
// service.
std::string Scenara_DisplayUI::RewardKey() {
    auto* chapters = Engine::TryGetService<ChapterService>();
    return "EndReward_" + (chapters ? chapters->Chapter() : std::string("CH12"));
}

// Runs its body once per player; finished_ also makes TapChoice refuse further payment. The
// chapter is marked completed before the global save starts, so that the save includes it.
void Scenara_DisplayUI::OnChapterFinished() {
    if (finished_) return;
    finished_ = true;
    Analytics([](AnalyticService& a) { a.SendProgressEvent(AnalyticsChapterName, 100); });
    progress_.LogFinished();
    auto* chapters = Engine::TryGetService<ChapterService>();
    auto* states = Engine::TryGetService<ChapterStateService>();
    const Chapter* chapter = chapters && states ? PlayedChapter(*chapters, *states) : nullptr;
    if (chapter) {
        states->SetChapterState(*chapter, ChapterStateEnum::Completed);
        if (auto* state = Engine::TryGetService<StateManager>()) state->SaveGlobalAsync().Forget();
        InterstitialPacer::TryShowAsync("chapter_end").Forget();
    }
    SaveAndFlush();
}

void Scenara_DisplayUI::ShowEndScreen() {
    auto* view = View();
    // A second call would build the panel again without the reward line, since the reward key is
    // set by then.
    if (!view || endShown_) return;
    endShown_ = true;
    inputLocked_ = true;
    HideAdvanceButtons();
    view->endScreen.SetActive(true);
    // The panel built below replaces whatever the scene placed there.
    for (auto* child : view->endScreen.Children()) child->SetActive(false);
    view->exitToMenuBtn.SetActive(false);

    bool granted = false;
    const std::string rewardKey = RewardKey();
    // The key outlives this player, so a replay of the chapter reaches the end screen without a
    // second reward.
    if (PlayerPrefs::GetInt(rewardKey, 0) == 0) {
        // The key is written before the grant, so a crash in between cannot grant twice.
        PlayerPrefs::SetInt(rewardKey, 1);
        PlayerPrefs::Save();
        if (auto* balance = Engine::TryGetService<BalanceService>()) {
            balance->IncreaseBalance(Price(CurrencyType::SoulCurrency, EndRewardSouls));
            // The time currency counts seconds, hence the factor of 60.
            balance->IncreaseBalance(Price(CurrencyType::TimeCurrency, EndRewardMinutes * 60));
        }
        Analytics([](AnalyticService& a) {
            a.SendOtherEvent(AnalyticsChapterName, "end_reward",
                             std::to_string(EndRewardSouls) + "s_" + std::to_string(EndRewardMinutes) + "m");
        });
        granted = true;
    }
    BuildEndPanel(granted);
}

void Scenara_DisplayUI::BuildEndPanel(bool withReward) {
    auto* view = View();
    if (!view) return;
    // Set before BuildPanel, and kept afterwards so that ShowLoading puts its overlay over the
    // same part of the screen.
    panelParent_ = &view->endScreen;
    PanelSpec spec;
    spec.title = T("T_EndTitle", "Поздравляем! Глава 12 пройдена");
    spec.body = T("T_EndBody", "История продолжается — следующая глава уже в разработке. Следите за новостями!");
    if (withReward) {
        spec.extra = ReplaceAll(ReplaceAll(T("T_EndReward", "Награда: %S душ и %M минут"), "%S", std::to_string(EndRewardSouls)), "%M",
                                std::to_string(EndRewardMinutes));
    }
    // The price is written out in this caption, while the replay question inserts ReplaySoulPrice;
    // a price change must touch both, including the English table.
    spec.okText = T("T_EndReplay", "Пройти заново (15 душ)");
    spec.onOk = [this] { RestartChapterFromEnd(); };
    spec.cancelText = T("T_EndMenu", "В главное меню");
    spec.onCancel = [this] { ExitToMainMenu(); };
    const auto release = ComingSoonChapterUI::NextChapterRelease().Local();
    char date[32];
    std::snprintf(date, sizeof date, "%02d.%02d", release.day, release.month);
    spec.linkText = ReplaceAll(T("T_EndCommunity", "Глава 13 — %D. Новости и анонсы в нашем сообществе"), "%D", date);
    // The panel stays; the first opening grants the link's souls.
    spec.onLink = [this] { CommunityLinks::Open(CommunityLinks::PrimaryUrl(LangType), "chapter_end"); };
    spec.stacked = true;
    BuildPanel(std::move(spec));
}

// Removes the panel that is up, then builds the new one from the spec. The reward line, link and
// cancel button are left out when they have nothing to show, and a link needs the stacked layout
// as well.
void Scenara_DisplayUI::BuildPanel(PanelSpec spec) {
    auto* view = View();
    if (!view) return;
    Widget& parent = panelParent_ ? *panelParent_ : view->endScreen;
    RemovePanel();
    auto& root = parent.AddChild<Widget>("Panel");
    // Nothing under the panel can be tapped.
    root.SetBlocking(true);
    auto& box = root.AddChild<Widget>("Box");
    box.AddChild<Label>("Title").SetText(spec.title);
    box.AddChild<Label>("Body").SetText(spec.body);
    if (!spec.extra.empty()) box.AddChild<Label>("Reward").SetText(spec.extra);
    if (spec.stacked && spec.onLink) {
        auto& link = box.AddChild<Button>("CommunityLink");
        link.AddChild<Label>("Text").SetText(spec.linkText);
        Own(link.OnClick().Subscribe(spec.onLink));
    }
    // A button removes its panel before it acts; the action may build the next one.
    auto addButton = [&](const char* name, const std::string& text, std::function<void()> action) {
        auto& button = box.AddChild<Button>(name);
        button.AddChild<Label>("Text").SetText(text);
        Own(button.OnClick().Subscribe([this, action = std::move(action)] {
            RemovePanel();
            if (action) action();
        }));
    };
    addButton("OkBtn", spec.okText, std::move(spec.onOk));
    if (!spec.cancelText.empty()) addButton("CancelBtn", spec.cancelText, std::move(spec.onCancel));
}

void Scenara_DisplayUI::RemovePanel() {
    auto* view = View();
    if (!view) return;
    // A button touches nothing of itself after its listeners ran, so its panel may go at once.
    for (Widget* parent : std::initializer_list<Widget*>{&view->endScreen, &view->Root()}) {
        for (auto* child : parent->Children()) {
            if (child->Name() == "Panel") child->Destroy();
        }
    }
}

// The end screen is searched before the root, and hidden widgets named "Panel", such as one
// ShowEndScreen has switched off, are passed over.
Widget* Scenara_DisplayUI::EndPanel() const {
    auto* view = View();
    if (!view) return nullptr;
    for (auto* child : view->endScreen.Children()) {
        if (child->Name() == "Panel" && child->IsActiveSelf()) return child;
    }
    for (auto* child : view->Root().Children()) {
        if (child->Name() == "Panel" && child->IsActiveSelf()) return child;
    }
    return nullptr;
}

Widget* Scenara_DisplayUI::ShowLoading() {
    auto* view = View();
    if (!view) return nullptr;
    Widget& parent = panelParent_ ? *panelParent_ : view->Root();
    auto& overlay = parent.AddChild<Widget>("Loading");
    overlay.SetBlocking(true);
    overlay.AddChild<Label>("Text").SetText(T("T_Loading", "Загрузка..."));
    return &overlay;
}

Widget* Scenara_DisplayUI::LoadingOverlay() const {
    auto* view = View();
    return view ? view->Root().Find("Loading") : nullptr;
}

void Scenara_DisplayUI::RestartChapterFromEnd() {
    auto* view = View();
    if (!view) return;
    // The question goes over the end screen while that is visible, else straight onto the root,
    // where it can be seen.
    panelParent_ = view->endScreen.IsActiveInHierarchy() ? &view->endScreen : &view->Root();
    PanelSpec spec;
    spec.title = T("T_ReplayTitle", "Пройти главу заново?");
    spec.body = ReplaceAll(T("T_ReplayBody", "Глава начнётся с начала. Стоимость: %P душ."), "%P", std::to_string(ReplaySoulPrice));
    spec.okText = T("T_ReplayYes", "Да");
    spec.onOk = [this] { DoRestartChapter().Forget(); };
    spec.cancelText = T("T_ReplayNo", "Нет");
    spec.onCancel = [this] { ReturnToEndPanel(); };
    BuildPanel(std::move(spec));
}

// Built without the reward line, which is only for the moment the reward is granted.
void Scenara_DisplayUI::ReturnToEndPanel() {
    if (endShown_) BuildEndPanel(false);
}

// Checks, locks, charges, then relaunches the chapter. On success the scene change destroys this
// player; if it is still here afterwards, the replay failed and the souls, the screen and the end
// panel are restored.
Task<> Scenara_DisplayUI::DoRestartChapter() {
    auto* chapters = Engine::TryGetService<ChapterService>();
    auto* states = Engine::TryGetService<ChapterStateService>();
    auto* balance = Engine::TryGetService<BalanceService>();
    const Chapter* chapter = chapters && states ? PlayedChapter(*chapters, *states) : nullptr;
    // The question panel is gone already; without a way to replay the end panel comes back.
    if (!chapter || !balance) {
        Log::Warning("[Scenara] The chapter cannot be replayed here.");
        ReturnToEndPanel();
        co_return;
    }
    const Price price(CurrencyType::SoulCurrency, ReplaySoulPrice);
    if (!balance->CheckBalance(price)) {
        ReturnToEndPanel();
        if (auto* popups = PopupService::Instance()) popups->ShowPopup(PopupType::RewardAds);
        co_return;
    }
    // Shared with ExitToMainMenu, so a replay and an exit cannot both run, and a second replay is
    // not charged.
    if (leaving_) co_return;
    leaving_ = true;
    // A weak handle: after each wait it tells whether this player still exists, and no member may
    // be touched before that test.
    Ref<Scenara_DisplayUI> self(*this);
    WidgetRef<Widget> overlay;
    if (auto* shown = ShowLoading()) overlay = WidgetRef<Widget>(*shown);
    co_await NextFrame();
    if (!self) co_return;
    // The services are looked up again: the engine may have gone down over the frame.
    chapters = Engine::TryGetService<ChapterService>();
    states = Engine::TryGetService<ChapterStateService>();
    balance = Engine::TryGetService<BalanceService>();
    chapter = chapters && states ? PlayedChapter(*chapters, *states) : nullptr;
    // The balance is tested again because it may have changed during the frame. Nothing has been
    // charged yet, so going back needs no refund.
    if (!chapter || !balance || !balance->CheckBalance(price)) {
        if (auto* shown = overlay.Get()) shown->Destroy();
        leaving_ = false;
        ReturnToEndPanel();
        co_return;
    }
    bool taken = false;
    const std::string chapterId = chapter->ID;
    try {
        balance->ReduceBalance(price);
        // Set straight after the charge, so a failure in any later step leads to the refund.
        taken = true;
        Analytics([&](AnalyticService& a) { a.SendOtherEvent(AnalyticsChapterName, "replay_from_end", chapterId); });
        states->ResetProgressToChapter(*chapter);
        states->SetChapterState(*chapter, ChapterStateEnum::Playing);
        Task<> restarting = chapters->RestartChapter(*chapter);
        co_await restarting;
        // A replaced scene took this player with it; still here, the chapter did not load.
        if (!self) co_return;
        Log::Error("[Scenara] The replay did not load the chapter's scene.");
    } catch (const OperationCanceled&) {
        // Cancellation is passed on as it is and skips the recovery below.
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("[Scenara] The replay failed: ") + error.what());
    }
    // Still here: the scene was not replaced. Give the souls back and the end screen its panel.
    if (taken) {
        // Done before the test for this player: the souls were taken whether or not it still
        // exists, and the refund uses no member.
        if (auto* refund = Engine::TryGetService<BalanceService>()) refund->IncreaseBalance(price);
    }
    if (!self) co_return;
    if (auto* shown = overlay.Get()) shown->Destroy();
    leaving_ = false;
    // The chapter launch hides every screen before it loads.
    if (auto* view = View()) view->Show();
    ReturnToEndPanel();
}

// Save records the position; the second call writes the preferences to disk, so they survive if
// the process ends.
void Scenara_DisplayUI::SaveAndFlush() {
    Save();
    PlayerPrefs::Save();
}

void Scenara_DisplayUI::ExitToMainMenu() {
    if (leaving_) return;
    leaving_ = true;
    // Stops the reveal and drops a posted branch, so the node being saved cannot change during the
    // exit.
    StopDisplayRoutine();
    ShowLoading();
    ExitToMainMenuRoutine().Forget();
}

Task<> Scenara_DisplayUI::ExitToMainMenuRoutine() {
    Ref<Scenara_DisplayUI> self(*this);
    // Gives the loading overlay a frame to appear before the saving and scene loading begin.
    co_await NextFrame();
    if (!self) co_return;
    progress_.LogExit(currentNode, "menu");
    // Without a current node the last saved position stays as it was.
    SaveAndFlush();
    co_await NextFrame();
    if (!self) co_return;
    if (auto* view = View()) view->Hide();
    auto* world = World::Current();
    if (!world) co_return;
    // An empty mainMenu means the scene "Bootstrap".
    const std::string scene = mainMenu.empty() ? std::string("Bootstrap") : mainMenu;
    SceneOperation loading = world->Scenes().LoadSceneAsync(scene);
    co_await loading;
}

void Scenara_DisplayUI::OnDestroy() {
    // A newer player may have registered itself already, and its entry must stay.
    if (CurrentPlayer() == this) CurrentPlayer() = nullptr;
    // Cancels the waiting display, which would otherwise resume on a destroyed player.
    StopDisplayRoutine();
    if (auto* view = View()) view->Hide();
}

}  // namespace orvane
