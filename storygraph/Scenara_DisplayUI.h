#pragma once
// The story-graph player of a chapter's scene. Each node is shown in one display routine: the
// speaker, sprites, background, music and sound, the node's event lines (after which the
// position is saved, so a stat is never counted twice), the buttons, then the text revealed by
// code point. A tap on Next or an open choice advances: the price is paid inside the guarded
// advance, the choice's events run, the display routine is stopped and the next node shown.
// Input stays locked while a node is being set up, and from the start until the first node is
// on screen. A silent branch without text advances itself on the next frame; a chain of them
// takes at most kMaxAutoAdvancesPerFrame nodes a frame. The tap on an end node goes on to the part
// it names, or ends the chapter: it is marked completed and the end screen offers the way back.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Task.h"
#include "platform/ui/WidgetRef.h"
#include "storygraph/ChapterProgressLog.h"
#include "storygraph/ChaptersLook.h"
#include "storygraph/DisplayBase.h"

namespace orvane {

class Button;
class Image;
class Label;
class ScenaraUI;
class Widget;

class Scenara_DisplayUI : public DisplayBase {
public:
    static constexpr const char* AnalyticsChapterName = "Chapter12";
    static constexpr float BackgroundFadeSeconds = 0.6f;
    static constexpr int kMaxAutoAdvancesPerFrame = 16;
    static constexpr float kCoverFadeSeconds = 0.3f;
    static constexpr double kRecapMinSeconds = 1.5;
    static constexpr int EndRewardSouls = 20;
    static constexpr int EndRewardMinutes = 30;
    static constexpr int ReplaySoulPrice = 15;

    // The language of the texts; the engine's selected locale at start.
    std::string LangType = "ru";
    // The scene loaded on exit.
    std::string mainMenu = "Bootstrap";

    // Next: follows `choiceId` when input is not locked.
    void NextNode(int choiceId) override;
    // A tap on choice button index+1: pays its price and advances, when input is not locked.
    void TapChoice(int index);
    void TapNext();

    bool IsChoiceOpen(int index) const;
    bool TryGetSilentBranchChoice(int& winningChoiceIndex) const;
    // Pays `cost` seconds of time; on a shortage offers a rewarded ad or raises the monetization
    // event, and takes nothing. A negative price is refused.
    bool IsCanPaid(int cost);
    void SetAdvanceButtonsInteractable(bool interactable);
    static std::string ConvertSecondsToTimeString(int seconds);
    void StopDisplayRoutine();
    void ExitToMainMenu();
    // The end screen's replay: asks first, then takes the souls and plays the chapter anew.
    void RestartChapterFromEnd();
    void ReturnToEndPanel();
    Task<> DoRestartChapter();
    // A text of the chapter's records; without one the Russian fallback for "ru", else the
    // English built-in text of the key.
    std::string T(std::string_view key, std::string_view fallback) const;
    // "EndReward_" and the chapter being played: 1 once the end reward was granted.
    static std::string RewardKey();
    // The panel on top of the end screen and the loading overlay, when shown.
    Widget* EndPanel() const;
    Widget* LoadingOverlay() const;
    bool IsLeaving() const { return leaving_; }
    ChapterProgressLog& Progress() { return progress_; }
    ChaptersLook& Look() { return look_; }

    // What is on screen, for the front ends and tests.
    bool IsInputLocked() const { return inputLocked_; }
    bool IsRevealing() const { return revealing_; }
    bool IsRevealed() const { return revealed_; }
    bool IsEndShown() const { return endShown_; }
    bool IsRecapShown() const;
    bool IsCoverUp() const;
    // A tap on the recap closes it only once it has been up for kRecapMinSeconds.
    void DismissRecap();
    bool IsRecapClosable() const;
    // The recap hint's alpha after the recap has been up this long: hidden, then pulsing.
    static double RecapHintAlpha(double secondsShown);
    int SilentChoice() const { return silentChoice_; }
    bool HasPendingAdvance() const { return pendingAutoAdvance_ >= 0; }
    // Counts the displays of this visit, so a reader can tell a new node from the old one.
    int DisplayCount() const { return displayCount_; }
    // The player of the scene that plays now; null outside a story-graph chapter.
    static Scenara_DisplayUI* Current();
    ScenaraUI* View() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Task<> DisplayCurrentNode(bool executeNodeEvents, CancellationToken token);
    Task<> WithChaptersLook(bool recap, bool executeNodeEvents, CancellationToken token);
    Task<> ShowRecap(CancellationToken token);
    void UpdateRecapHint();
    Task<> RevealText(std::string text, CancellationToken token);
    void StartDisplay(bool framed, bool executeNodeEvents);
    static void ClearEarlierVisit(ScenaraUI& view);
    void Advance(int choiceId);
    void ShowButtons();
    void HideAdvanceButtons();
    void ShowSprites();
    void ShowBackground();
    void PreloadNextNodeSprites();
    void OnChapterFinished();
    void ShowEndScreen();
    void SaveAndFlush();
    Task<> ExitToMainMenuRoutine();
    void BuildEndPanel(bool withReward);
    struct PanelSpec {
        std::string title, body, extra, okText, cancelText, linkText;
        std::function<void()> onOk, onCancel, onLink;
        bool stacked = false;
    };
    void BuildPanel(PanelSpec spec);
    Widget* ShowLoading();
    void RemovePanel();

    CancellationSource displaySource_;
    bool inputLocked_ = true;
    int silentChoice_ = -1;
    int pendingAutoAdvance_ = -1;
    bool revealing_ = false;
    bool revealed_ = false;
    bool recapDismissed_ = false;
    double recapShownAt_ = 0;
    bool endShown_ = false;
    bool finished_ = false;
    bool leaving_ = false;
    ChapterProgressLog progress_;
    ChaptersLook look_;
    Widget* panelParent_ = nullptr;
    int displayCount_ = 0;
    double coverFadeLeft_ = -1;
    double backgroundFadeLeft_ = -1;
    std::string fadeOverlaySprite_;
    std::vector<WidgetRef<Image>> spriteImages_;
    std::map<std::string, bool, std::less<>> preloadHandles_;
};

}  // namespace orvane
