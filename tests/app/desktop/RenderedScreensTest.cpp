// The demo's screens drawn into a picture: buttons sit where their rects say, text is drawn,
// a modal dialog dims what lies below, and a tap at a drawn button's centre clicks it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/desktop/FrameRenderer.h"
#include "app/desktop/PictureRenderer.h"
#include "monetization/PopupService.h"
#include "app/desktop/PlayerActions.h"
#include "app/game/GameHost.h"
#include "core/GameMenuUI.h"
#include "core/ReduceBalanceConfirmationPanel.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/vn/Engine.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/ChoiceHandlerManager.h"
#include "story/BackgroundFiltersService.h"
#include "story/ChapterStateService.h"
#include "platform/vn/actors/TextPrinterManager.h"
#include "story/MainMenuUI.h"
#include "story/chapters/BuyChapterUI.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb Split(uint32_t pixel) { return {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)}; }

bool Near(uint32_t pixel, const char* hex, int tolerance) {
    Color want = *Color::FromHex(hex);
    Rgb have = Split(pixel);
    return std::abs(have.r - int(want.r * 255)) <= tolerance && std::abs(have.g - int(want.g * 255)) <= tolerance &&
           std::abs(have.b - int(want.b * 255)) <= tolerance;
}

class RenderedScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameOptions options;
        options.headless = true;
        options.dataFolder = dir / "data";
        options.contentFolder = ORVANE_CONTENT_DIR;
        options.seed = 1;
        options.clock = "2026-12-27T10:00:00Z";
        host = std::make_unique<GameHost>(options);
        auto start = host->StartAsync();
        ASSERT_TRUE(host->RunUntil([&] { return start.IsCompleted(); }, 100000));
        start.Result();
        picture = PictureRenderer::Create();
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(PlayUntilTheReaderIsNeeded());
    }
    void TearDown() override {
        picture.reset();
        if (host) host->Shutdown();
    }

    bool PlayUntilTheReaderIsNeeded() {
        return host->RunUntil(
            [] {
                auto* player = Engine::TryGetService<ScriptPlayer>();
                return !player || player->IsWaitingForInput() || !Offered().empty();
            },
            1200);
    }
    static std::vector<ChoiceState> Offered() {
        return Engine::GetService<ChoiceHandlerManager>().DefaultHandler().GetChoices();
    }

    // A pixel of the picture at a point of the reference.
    uint32_t At(Vector2 reference) {
        SDL_FRect at = picture->Frame().GetPainter().ToOutput({reference.x, reference.y, 0, 0});
        return picture->PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // A point inside the box near its left edge, clear of a centred caption.
    static Vector2 Inside(const Box& box) { return {box.x + box.w * 0.06f, box.y + box.h / 2}; }
    // How many pixels of the box stand out from its own fill (taken near its left edge): the
    // drawn text.
    int Ink(const Box& box) {
        Rgb fill = Split(At(Inside(box)));
        SDL_FRect out = picture->Frame().GetPainter().ToOutput(box);
        int ink = 0;
        for (int y = int(out.y); y < int(out.y + out.h); ++y) {
            for (int x = int(out.x); x < int(out.x + out.w); ++x) {
                Rgb c = Split(picture->PixelAt(x, y));
                if (std::abs(c.r - fill.r) + std::abs(c.g - fill.g) + std::abs(c.b - fill.b) > 150) ++ink;
            }
        }
        return ink;
    }
    // A copy: the next drawing lays out anew.
    Box BoxOf(const Widget& widget) {
        const Box* box = picture->Frame().BoxOf(widget);
        EXPECT_NE(box, nullptr) << widget.Name();
        return box ? *box : Box{};
    }

    ScopedLogCapture log;
    testing::TempDir dir;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<PictureRenderer> picture;
};

TEST_F(RenderedScreensTest, AChapterLineWithChoicesIsDrawnAndATapPicksTheChoice) {
    for (int line = 0; line < 5 && Offered().empty(); ++line) {
        ASSERT_TRUE(PlayerActions::Continue());
        host->Advance(1);
        ASSERT_TRUE(PlayUntilTheReaderIsNeeded());
    }
    ASSERT_EQ(Offered().size(), 2u);
    picture->Draw();

    const Box frame = Layout::kReferenceFrame;
    std::vector<Box> buttons;
    for (const auto& target : picture->Frame().Hits().Targets()) {
        auto* button = dynamic_cast<Button*>(target.widget.Get());
        if (button && button->Name().starts_with("Choice")) buttons.push_back(target.box);
    }
    ASSERT_EQ(buttons.size(), 2u);
    for (const Box& box : buttons) {
        EXPECT_TRUE(Near(At(Inside(box)), "#24304D", 16)) << std::hex << At(Inside(box));
        EXPECT_GT(Ink(box), 40);
        EXPECT_GT(box.w, frame.w / 2);
    }
    EXPECT_LT(buttons[0].y + buttons[0].h, buttons[1].y);  // a column, in the order offered
    // The printer's panel at the bottom holds the line.
    EXPECT_GT(Ink({40, 1540, 1000, 300}), 100);

    std::string picked = Offered()[0].id;
    ASSERT_TRUE(picture->Frame().Hits().Tap(buttons[0].Centre()));
    EXPECT_TRUE(Offered().empty());
}

TEST_F(RenderedScreensTest, ThePrintersTopBarHoldsTheWayOutToTheTitle) {
    picture->Draw();
    auto* printer = Engine::GetService<TextPrinterManager>().DefaultPrinter().Panel();
    ASSERT_NE(printer, nullptr);
    auto* exit = printer->Find<Button>("BarTopDialog/ExitBtn");
    ASSERT_NE(exit, nullptr);
    const Box box = BoxOf(*exit);
    EXPECT_GT(box.x, Layout::kReferenceWidth / 2);
    EXPECT_LT(box.y, 200);
    EXPECT_TRUE(Near(At(Inside(box)), "#5E3446", 3)) << std::hex << At(Inside(box));
    EXPECT_GT(Ink(box), 20);  // "Menu"

    ASSERT_TRUE(picture->Frame().Hits().Tap(box.Centre()));
    host->Advance(5);
    auto* question = Engine::GetService<UIManager>().GetUI("ConfirmationUI");
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->IsVisible()) << "the way out asks first";
}

// The window has no shaders: the character layer of a filter grades the figures' colour, its
// shadow darkens the background, and clearing the filter gives the plain picture back.
TEST_F(RenderedScreensTest, ABackgroundFilterChangesThePicture) {
    const Vector2 coat{750, 1100};  // Miral, on stage for the first line
    const Vector2 sky{200, 200};
    picture->Draw();
    const uint32_t plainCoatPixel = At(coat);
    const uint32_t plainSkyPixel = At(sky);
    const Rgb plainCoat = Split(plainCoatPixel);
    const Rgb plainSky = Split(plainSkyPixel);

    BackgroundFilter dusk;
    dusk.Name = "Dusk";
    dusk.Texture = "Filters/Dusk";
    dusk.Filter = BackgroundFilter::FilterType::Multiply;
    dusk.Alpha = 1;
    dusk.ShadowTexture = "Filters/NotInTheContent";  // drawn as a flat veil
    dusk.ShadowAlpha = 1;
    auto& filters = Engine::GetService<BackgroundFiltersService>();
    filters.ApplyFilter(dusk);
    picture->Draw();
    const Rgb gradedCoat = Split(At(coat));
    const Rgb shadedSky = Split(At(sky));
    EXPECT_LT(gradedCoat.r + gradedCoat.g + gradedCoat.b, plainCoat.r + plainCoat.g + plainCoat.b - 60);
    EXPECT_LT(gradedCoat.r, plainCoat.r);
    EXPECT_LT(shadedSky.r + shadedSky.g + shadedSky.b, plainSky.r + plainSky.g + plainSky.b - 20);

    filters.ApplyDefaultFilter();
    picture->Draw();
    EXPECT_EQ(At(coat), plainCoatPixel);
    EXPECT_EQ(At(sky), plainSkyPixel);
}

TEST_F(RenderedScreensTest, AModalDialogDimsTheStageAndItsButtonTakesTheTap) {
    const Vector2 moon{800, 300};
    picture->Draw();
    Rgb before = Split(At(moon));
    ASSERT_GT(before.r, 200);

    auto& panel = *Engine::GetService<UIManager>().GetUI<ReduceBalanceConfirmationPanel>();
    auto answer = panel.WaitConfirmAsync(7, {});
    host->Advance(1);
    picture->Draw();
    Rgb after = Split(At(moon));
    EXPECT_NEAR(after.r, before.r * (1 - FrameRenderer::kModalDim), 4);
    EXPECT_NEAR(after.b, before.b * (1 - FrameRenderer::kModalDim), 4);

    const Box accept = BoxOf(panel.AcceptButton());
    const Box decline = BoxOf(panel.DeclineButton());
    EXPECT_TRUE(Near(At(Inside(accept)), "#2F7D4F", 3)) << std::hex << At(Inside(accept));
    EXPECT_TRUE(Near(At(Inside(decline)), "#7D2F3A", 3)) << std::hex << At(Inside(decline));
    EXPECT_LT(accept.x + accept.w, decline.x);
    EXPECT_GT(Ink(accept), 40);           // "Yes"
    EXPECT_GT(Ink(BoxOf(panel.SoulsLabel())), 0);  // "7", drawn in violet
    EXPECT_EQ(panel.SoulsLabel().Text(), "7");

    // Outside the dialog the dimmed screen catches the tap; the question stays open.
    EXPECT_TRUE(picture->Frame().Hits().Tap({60, 60}));
    host->Advance(1);
    EXPECT_FALSE(answer.IsCompleted());

    ASSERT_TRUE(picture->Frame().Hits().Tap(accept.Centre()));
    host->Advance(1);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), AsyncConfirmationPanel::Result::Accept);
}

// A buy popup is no managed UI, yet it shows above everything, dims the stage and only its Close
// takes a tap.
TEST_F(RenderedScreensTest, ABuyPopupIsDrawnAndItsCloseTakesTheTap) {
    const Vector2 moon{800, 300};
    picture->Draw();
    Rgb before = Split(At(moon));
    ASSERT_GT(before.r, 200);

    auto* popups = PopupService::Instance();
    ASSERT_NE(popups, nullptr);
    popups->ShowPopup(PopupType::BuySmall);
    host->Advance(1);
    picture->Draw();
    EXPECT_NEAR(Split(At(moon)).r, before.r * (1 - FrameRenderer::kModalDim), 4);

    Widget* shown = nullptr;
    for (Widget* child : popups->GetPopupsCanvas().Children()) {
        if (child->IsActiveSelf()) shown = child;
    }
    ASSERT_NE(shown, nullptr);
    auto* close = shown->Find("Close");
    ASSERT_NE(close, nullptr);
    const Box closeBox = BoxOf(*close);
    EXPECT_GT(Ink(closeBox), 40);  // "Close"
    EXPECT_TRUE(picture->Frame().Hits().Tap({60, 60}));  // caught by the dimmed screen
    host->Advance(1);
    EXPECT_TRUE(shown->IsActiveSelf());

    ASSERT_TRUE(picture->Frame().Hits().Tap(closeBox.Centre()));
    host->Advance(1);
    // A closed popup leaves the canvas (it may be freed already).
    for (Widget* child : popups->GetPopupsCanvas().Children()) EXPECT_FALSE(child->IsActiveSelf()) << child->Name();
}

TEST_F(RenderedScreensTest, TheGameMenuLeadsToTheMainMenu) {
    auto& ui = Engine::GetService<UIManager>();
    ASSERT_TRUE(PlayerActions::Back());  // Escape during a chapter opens the game menu
    auto* menu = ui.GetUI<GameMenuUI>();
    ASSERT_TRUE(menu->IsVisible());
    picture->Draw();

    auto* back = menu->Root().Find<Button>("MainMenu");
    const Box box = BoxOf(*back);
    EXPECT_TRUE(Near(At(Inside(box)), "#5E3446", 3)) << std::hex << At(Inside(box));
    EXPECT_GT(Ink(box), 40);
    EXPECT_GT(Ink(BoxOf(*menu->Root().Find("Header"))), 40);
    for (auto* tab : menu->Root().Find("TabButtons")->Children()) EXPECT_GT(Ink(BoxOf(*tab)), 20) << tab->Name();

    ASSERT_TRUE(picture->Frame().Hits().Tap(box.Centre()));
    host->Advance(30);
    EXPECT_FALSE(menu->IsVisible());
    ASSERT_TRUE(ui.GetUI<MainMenuUI>()->IsVisible());
    picture->Draw();
    // The main menu's picture covers the screen: the middle of its moon.
    EXPECT_TRUE(Near(At({540, 640}), "#46326E", 3)) << std::hex << At({540, 640});
}

TEST_F(RenderedScreensTest, TheChapterListHoldsItsCardsApartAndScrollsToTheLastOne) {
    auto& states = Engine::GetService<ChapterStateService>();
    ASSERT_TRUE(states.UnlockUpToChapter("CH2"));
    states.SellChapter(*states.FindChapter("CH2")).Forget();  // back to its buy card, the tallest
    ASSERT_TRUE(PlayerActions::Back());
    host->Advance(1);
    auto* menu = Engine::GetService<UIManager>().GetUI<GameMenuUI>();
    ASSERT_TRUE(menu->IsVisible());
    Widget* container = menu->Root().Find("ChapterListUI/_container");
    ASSERT_NE(container, nullptr);
    auto* buy = menu->Root().Find<BuyChapterUI>("CH2");
    ASSERT_NE(buy, nullptr);
    picture->Draw();

    // Each card holds what it shows, and the next one begins below it.
    std::vector<Widget*> cards = container->Children();
    ASSERT_GE(cards.size(), 6u);
    for (size_t i = 0; i < cards.size(); ++i) {
        const Box card = BoxOf(*cards[i]);
        for (Widget* part : cards[i]->Children()) {
            const Box* box = picture->Frame().BoxOf(*part);
            if (!box || box->h <= 0) continue;
            EXPECT_GE(box->y, card.y) << cards[i]->Name() << "/" << part->Name();
            EXPECT_LE(box->y + box->h, card.y + card.h) << cards[i]->Name() << "/" << part->Name();
        }
        if (i > 0) {
            const Box before = BoxOf(*cards[i - 1]);
            EXPECT_LE(before.y + before.h, card.y) << cards[i]->Name();
        }
    }
    // The buy card's VIP stamp, scrolled into view, is drawn in its own colour, not under the
    // next card.
    const Box view = BoxOf(*container);
    picture->Frame().ScrollTo(*container, BoxOf(buy->VIPStamp()).y - view.y);
    picture->Draw();
    const Box vip = BoxOf(buy->VIPStamp());
    ASSERT_GE(vip.y, view.y);
    ASSERT_LE(vip.y + vip.h, view.y + view.h);
    EXPECT_TRUE(Near(At({vip.x + vip.w / 2, vip.y + 2}), "#5E3446", 3)) << std::hex << At({vip.x + vip.w / 2, vip.y + 2});
    picture->Frame().ScrollTo(*container, 0);
    picture->Draw();

    // The last card lies below the view: not drawn there, and a tap there does not reach it.
    Widget* last = cards.back();
    ASSERT_GT(BoxOf(*last).y + BoxOf(*last).h, view.y + view.h);
    EXPECT_NE(picture->Frame().Hits().WidgetAt(BoxOf(*last).Centre()), last);

    // The wheel scrolls it up to the view's bottom and no further.
    ASSERT_TRUE(picture->Frame().Hits().Scroll(view.Centre(), 100000));
    picture->Draw();
    const float bottom = picture->Frame().ScrollOffset(*container);
    EXPECT_GT(bottom, 0);
    EXPECT_NEAR(BoxOf(*last).y + BoxOf(*last).h, view.y + view.h, 0.5);
    EXPECT_EQ(picture->Frame().Hits().WidgetAt(BoxOf(*last).Centre()), last);
    ASSERT_TRUE(picture->Frame().Hits().Scroll(view.Centre(), 500));
    picture->Draw();
    EXPECT_EQ(picture->Frame().ScrollOffset(*container), bottom);

    // A drag that begins on a card pulls the list back down to its top, and no further.
    const Vector2 from = BoxOf(*last).Centre();
    const HitTarget* list = picture->Frame().Hits().DragAt(from);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->widget.Get(), container);
    list->drag(from, {from.x, from.y + 100000});
    picture->Draw();
    EXPECT_EQ(picture->Frame().ScrollOffset(*container), 0);
    EXPECT_EQ(BoxOf(*cards.front()).y, view.y);
    EXPECT_EQ(picture->Frame().Hits().WidgetAt(Inside(BoxOf(*cards.front()))), cards.front());
}

TEST_F(RenderedScreensTest, EveryManagedUIHasAViewThatCoversItsWidgets) {
    auto& ui = Engine::GetService<UIManager>();
    ASSERT_FALSE(ui.GetAllUIs().empty());
    for (ManagedUI* managed : ui.GetAllUIs()) {
        ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(ORVANE_CONTENT_DIR) / "ui" / (managed->Name() + ".json")))
            << managed->Name();
        View view = View::Load(managed->Name());
        EXPECT_TRUE(view.Check(managed->Root()).empty()) << managed->Name();
        EXPECT_EQ(WidgetsWithoutEntry(managed->Root(), view), std::vector<std::string>{}) << managed->Name();
    }
    for (const char* name : {FrameRenderer::kPrinterView, FrameRenderer::kChoicesView}) {
        EXPECT_FALSE(View::Load(name).Entries().empty()) << name;
    }
    EXPECT_EQ(log->Count(LogLevel::Warning), 0u);
}

TEST(RenderOptionTest, TheDriverAndTheOptionWritePictures) {
    testing::TempDir dir;
    std::ofstream(dir / "input.txt") << "render " << (dir / "first.png").string() << "\nnext\n";
    std::string command = std::string(ORVANE_BINARY) + " --headless --seed 3 --data " + (dir / "data").string() +
                          " --render " + (dir / "last.png").string() + " < " + (dir / "input.txt").string() + " > " +
                          (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream out(dir / "out.txt");
    std::string transcript((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(transcript.find("rendered " + (dir / "first.png").string()), std::string::npos) << transcript;
    for (const char* name : {"first.png", "last.png"}) {
        ASSERT_TRUE(std::filesystem::exists(dir / name)) << name;
        EXPECT_GT(std::filesystem::file_size(dir / name), 1000u) << name;
    }
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// The keys: 1 to 9 pick a choice, Escape closes the dialog on top before anything else.
TEST_F(RenderedScreensTest, NumberKeysPickChoicesAndEscapeClosesTheTopDialogFirst) {
    for (int line = 0; line < 5 && Offered().empty(); ++line) {
        ASSERT_TRUE(PlayerActions::Continue());
        host->Advance(1);
        ASSERT_TRUE(PlayUntilTheReaderIsNeeded());
    }
    ASSERT_EQ(Offered().size(), 2u);
    EXPECT_FALSE(PlayerActions::Choose(0));
    EXPECT_FALSE(PlayerActions::Choose(3));
    EXPECT_EQ(Offered().size(), 2u);

    auto& ui = Engine::GetService<UIManager>();
    auto& panel = *ui.GetUI<ReduceBalanceConfirmationPanel>();
    auto answer = panel.WaitConfirmAsync(3, {});
    host->Advance(1);
    ASSERT_TRUE(PlayerActions::Back());
    host->Advance(1);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), AsyncConfirmationPanel::Result::Close);
    EXPECT_FALSE(ui.GetUI<GameMenuUI>()->IsVisible());

    EXPECT_TRUE(PlayerActions::Choose(2));
    EXPECT_TRUE(Offered().empty());
}

}  // namespace
}  // namespace orvane
