#pragma once
// A game menu with the chapter list over content of the test's own: four main chapters (CH0 opens
// at once, CH1 and CH2 count down 24 hours, CH3 opens only with a stamp) and a side chapter of CH1
// for 10 souls; stamps for CH1 (10 and 20 souls) and a Normal one for CH2; 30 souls to start. The
// network clock asks a fake server that follows the frame clock, shifted and switched off at will.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/BalanceService.h"
#include "core/ConfirmationUI.h"
#include "core/GameSlotsService.h"
#include "core/ReduceBalanceConfirmationPanel.h"
#include "core/TimeService.h"
#include "monetization/PopupService.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/engine/TimeFormat.h"
#include "platform/engine/WallClock.h"
#include "platform/ui/WidgetDump.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/ManagedUI.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/UIManager.h"
#include "story/ChapterService.h"
#include "story/ChapterStateService.h"
#include "story/ChaptersConfiguration.h"
#include "story/chapters/ChapterActions.h"
#include "story/chapters/ChapterBaseUI.h"
#include "story/chapters/ChapterListUI.h"
#include "story/chapters/ConfirmationPanelWithCancel.h"
#include "story/chapters/ResetChapterButton.h"
#include "wardrobe/collections/CollectionsManager.h"

namespace orvane::chaptertest {

using State = ChapterStateEnum;

inline Chapter MakeChapter(std::string id, int openingTime, bool noWait = false, std::vector<Chapter> sides = {}) {
    Chapter chapter;
    chapter.ID = id;
    chapter.Name = "Chapter " + id;
    chapter.StartScript = id;
    chapter.OpeningTime = openingTime;
    chapter.OpeningSouls = 10;
    chapter.NoWaitTimer = noWait;
    chapter.SideChapters = std::move(sides);
    chapter.Localization = {"Chapters", id + ".Number", id, id + ".Title", "Title " + id};
    return chapter;
}

// The server's clock is the frame clock from a fixed start, plus a shift; offline it fails.
struct FakeServer {
    const ManualClock* clock = nullptr;
    DateTime start = *TimeFormat::ParseIso8601("2026-12-27T10:00:00Z");
    TimeSpan shift{};
    bool offline = false;
    DateTime Now() const { return start + shift + TimeSpan(clock->NowNs() / 100); }
};

class FakeServerSource final : public ITimeGet {
public:
    explicit FakeServerSource(std::shared_ptr<FakeServer> server) : server_(std::move(server)) {}
    Task<std::optional<DateTime>> TryGetTime(CancellationToken) override {
        if (server_->offline) throw std::runtime_error("offline");
        co_return server_->Now();
    }

private:
    std::shared_ptr<FakeServer> server_;
};

class MenuUI final : public ManagedUI {
public:
    explicit MenuUI(std::string name) : ManagedUI(std::move(name)) {
        DeclareTitleUI();
        list = &Root().AddChild<ChapterListUI>("ChapterListUI", *this);
    }
    ChapterListUI* list;
};

class ChapterListFixture : public testing::EngineFixture {
public:  // the tables of cases arrange through it
    ChapterListFixture() {
        server->clock = &clock;
        WallClock::SetCurrent(device);
        for (const char* script : {"CH0", "CH1", "CH1_side", "CH2", "CH3"}) {
            Write(std::string("scripts/") + script + ".script", "@set step = 1\n@wait 100\n");
            Write(std::string("text/en/Scripts/") + script + ".json", R"({"l001": "line"})");
        }
        Write("text/ru/Chapters.json", "{}");
        Write("text/en/DefaultUI.json", R"({"Cassette.StampNormal": "Regular"})");
        Write("config/BalanceConfiguration.json", R"({"TimeCurrencyDefault": 0, "SoulCurrencyDefault": 30})");
        Write("config/TimeConfiguration.json", R"({"_maxTicksDelta": 600000000})");
        Write("Collections/CH1Normal.json", R"({"ItemType": "Normal", "Price": {"type": "SoulCurrency", "value": 10}})");
        Write("Collections/CH1VIP.json", R"({"ItemType": "VIP", "Price": {"type": "SoulCurrency", "value": 20}})");
        Write("Collections/CH2Normal.json", R"({"ItemType": "Normal", "Price": {"type": "SoulCurrency", "value": 10}})");
        for (const char* family : {"RewardAds", "BuySmall", "BuyBig"}) {
            for (int i = 1; i <= 3; ++i) Write(std::string("Popups/") + family + std::to_string(i) + ".json", R"({"texts": []})");
        }
        Resources::SetRoot(Content());
    }
    ~ChapterListFixture() override {
        Settle();
        Engine::Destroy();
    }

    std::filesystem::path Content() const { return data.Path() / "content"; }
    void Write(const std::string& path, const std::string& text) { WriteFile(Content() / path, text); }

    void Start() {
        PopupService::Initialize();
        RegisterEngineServices(Content());
        UIManager::AddUI<MenuUI>("GameMenuUI");
        UIManager::AddUI<ReduceBalanceConfirmationPanel>(ReduceBalanceConfirmationPanel::kDefaultName);
        UIManager::AddUI<ConfirmationPanelWithCancel>(ConfirmationPanelWithCancel::kDefaultName);
        UIManager::AddUI<ConfirmationUI>(ChapterActions::kReplayDialog);
        UIManager::AddUI<ConfirmationUI>(ResetChapterButton::kConfirmationUI);
        auto source = server;
        TimeService::SetSourceFactory([source](const TimeConfiguration&) {
            std::vector<std::unique_ptr<ITimeGet>> sources;
            sources.push_back(std::make_unique<FakeServerSource>(source));
            return sources;
        });
        Engine::AddService<GameSlotsService>();
        Engine::AddService<BalanceService>();
        Engine::AddService<TimeService>();
        Engine::AddService<ChapterStateService>([this](ServiceLocator& services) {
            return std::make_unique<ChapterStateService>(services.Get<GameSlotsService>(), configuration);
        });
        Engine::AddService<CollectionsManager>();
        Engine::AddService<ChapterService, StateManager, ScriptPlayer, GameSlotsService, ChapterStateService>();
        Run(Engine::InitializeAsync());
        states = &Engine::GetService<ChapterStateService>();
        balance = &Engine::GetService<BalanceService>();
        collections = &Engine::GetService<CollectionsManager>();
        ui = &Engine::GetService<UIManager>();
        menu = ui->GetUI<MenuUI>();
    }

    const Chapter& Get(const std::string& id) const {
        for (const auto* list : {&states->AllChapters(), &states->AllSideChapters()}) {
            for (const Chapter* chapter : *list) {
                if (chapter->ID == id) return *chapter;
            }
        }
        throw std::invalid_argument("no chapter " + id);
    }
    void Complete(const std::string& id) { states->SetChapterState(Get(id), State::Completed); }

    // "CH0 UnlockChapterUI" for every card, in order.
    std::vector<std::string> Cards() const {
        std::vector<std::string> cards;
        for (auto* card : menu->list->Cards()) cards.push_back(card->Name() + " " + std::string(card->Kind()));
        return cards;
    }
    ChapterBaseUI* Card(const std::string& id) const {
        for (auto* card : menu->list->Cards()) {
            if (card->Name() == id) return card;
        }
        return nullptr;
    }
    // The text of a label of a card; "(hidden)" when it is not shown, "(none)" when missing.
    std::string LabelOf(const std::string& id, const std::string& label) const {
        auto* card = Card(id);
        auto* found = card ? card->Find<Label>(label) : nullptr;
        if (!found) return "(none)";
        return found->IsActiveInHierarchy() ? found->Text() : "(hidden)";
    }
    // Taps a widget the way the player does; false when the tap did not get through.
    bool Tap(const std::string& uiName, const std::string& path) {
        bool clicked = ui->ClickWidget(uiName, path).clicked;
        Settle();
        return clicked;
    }
    // The names of the popups on screen.
    std::vector<std::string> Popups() const {
        std::vector<std::string> shown;
        for (Widget* popup : PopupService::Instance()->GetPopupsCanvas().Children()) shown.push_back(popup->Name());
        return shown;
    }
    // Frames of `seconds`, `count` times.
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            MainThread::JoinWorkers();
            loop.Advance(1, seconds);
        }
    }

    ChaptersConfiguration configuration{{
        MakeChapter("CH0", 0),
        MakeChapter("CH1", 24, false, {MakeChapter("CH1_side", 0)}),
        MakeChapter("CH2", 24),
        MakeChapter("CH3", 24, true),
    }};
    std::shared_ptr<FakeServer> server = std::make_shared<FakeServer>();
    // The device clock is wrong by five hours and sits in another zone; nothing here follows it.
    std::shared_ptr<ManualWallClock> device =
        std::make_shared<ManualWallClock>(*TimeFormat::ParseIso8601("2026-12-27T05:00:00Z"), 180);
    ChapterStateService* states = nullptr;
    BalanceService* balance = nullptr;
    CollectionsManager* collections = nullptr;
    UIManager* ui = nullptr;
    MenuUI* menu = nullptr;
};

}  // namespace orvane::chaptertest
