// Each kind of widget drawn from a view of a small UI of the test's own, and what a tap or a drag
// on its drawn box does.
#include <gtest/gtest.h>

#include <fstream>

#include "app/desktop/PictureRenderer.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/tasks/MainThread.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/vn/Engine.h"
#include "platform/vn/UIManager.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

// Draws a small UI into an off-screen picture and checks pixels, boxes and the effect of taps and
// drags. WidgetsUI builds one widget of each kind and keeps pointers to them; the fixture writes a
// view file for it, starts the engine with it, shows it and draws once. That first drawing fills
// the frame from which the tests take boxes and hit targets. A change of pointer or visibility
// shows only after another Draw, so tests that make one draw again before looking.
class WidgetsUI : public ManagedUI {
public:
    explicit WidgetsUI(std::string name) : ManagedUI(std::move(name)) {
        auto& panel = Root().AddChild<Widget>("Panel");
        go = &panel.AddChild<Button>("Go");
        go->AddChild<Label>("Caption", "Go");
        locked = &panel.AddChild<Button>("Locked");
        // Makes this button the one that must be drawn greyed out and take no taps.
        locked->SetInteractable(false);
        sound = &panel.AddChild<Toggle>("Sound");
        volume = &panel.AddChild<Slider>("Volume");
        name_ = &panel.AddChild<InputField>("Name");
        // SetUp never writes this picture, so the widget has to fall back to its placeholder.
        picture = &panel.AddChild<Image>("Picture", "art/not-drawn-yet");
        clicks = go->OnClick().Subscribe([this] { ++clicked; });
    }
    // These point into the tree under Root() and are valid only as long as this UI is.
    Button* go;
    Button* locked;
    Toggle* sound;
    Slider* volume;
    InputField* name_;
    Image* picture;
    int clicked = 0;
    // Declared last and so destroyed first, while the counter its callback writes to still exists.
    Subscription clicks;
};

class WidgetDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder, the view file and the content root are all in place before the engine
        // starts and the UI is drawn.
        DataFolder::SetPath(dir / "data");
        std::filesystem::create_directories(dir / "content" / "ui");
        std::ofstream(dir / "content" / "ui" / "Widgets.json") << R"({"widgets": {
            "": {"color": "#101010"},
            "Panel": {"anchorMin": [0, 0], "anchorMax": [1, 1], "padding": 40, "spacing": 20},
            "Panel/Go": {"color": "#204080"},
            "Panel/Volume": {"height": 120}}})";
        Resources::SetRoot(dir / "content");
        UIManager::AddUI<WidgetsUI>("Widgets");
        Engine::AddBuiltInService<UIManager>();
        auto start = Engine::InitializeAsync();
        // Startup needs both worker threads and frames, so each round waits for the workers and
        // then advances one frame. The limit of 100 turns a stuck start into a failed assertion
        // instead of a hang.
        for (int frame = 0; frame < 100 && !start.IsCompleted(); ++frame) {
            MainThread::JoinWorkers();
            loop.Advance();
        }
        ASSERT_TRUE(start.IsCompleted());
        start.Result();
        ui = dynamic_cast<WidgetsUI*>(Engine::GetService<UIManager>().GetUI("Widgets"));
        ASSERT_NE(ui, nullptr);
        ui->Show();
        picture = PictureRenderer::Create(1080, 1920);  // one pixel a reference pixel
        ASSERT_NE(picture, nullptr);
        picture->Draw();
    }
    void TearDown() override {
        // The renderer goes before the engine, so its frame does not outlive the widgets it was
        // drawn from.
        picture.reset();
        Engine::Destroy();
    }

    // Colours come back as 0xRRGGBB; fractions of a pixel are cut off.
    uint32_t At(Vector2 point) { return picture->PixelAt(int(point.x), int(point.y)); }
    // A copy: the next drawing lays out anew.
    Box BoxOf(const Widget& widget) { return *picture->Frame().BoxOf(widget); }

    ScopedLogCapture log;
    testing::TempDir dir;
    ManualClock clock;
    // Keeps using the clock, which therefore has to be declared above it.
    FrameLoop loop{clock};
    WidgetsUI* ui = nullptr;
    std::unique_ptr<PictureRenderer> picture;
};

TEST_F(WidgetDrawingTest, WidgetsStackInTheirPanelAndButtonsShowTheirState) {
    const Box go = BoxOf(*ui->go);
    // The panel fills the 1080 px width with a padding of 40, which leaves 1080 - 2 * 40 = 1000
    // for the button.
    EXPECT_EQ(go, (Box{40, 40, 1000, 130}));
    // The next widget starts after the spacing of 20: 40 + 130 + 20 = 190.
    EXPECT_EQ(BoxOf(*ui->locked).y, go.y + go.h + 20);
    EXPECT_EQ(At({go.x + 20, go.y + go.h / 2}), 0x204080u);
    uint32_t locked = At({BoxOf(*ui->locked).x + 20, BoxOf(*ui->locked).Centre().y});
    EXPECT_NE(locked, 0x101010u);  // drawn, greyed out
    // Red and blue nearly equal means grey; in the Go button's 0x204080 they lie 96 apart. The
    // conversion to double keeps the difference from wrapping around as unsigned.
    EXPECT_NEAR(double(locked >> 16 & 0xFF), double(locked & 0xFF), 8);

    // The pointer over the button lightens it from the next frame on; pressed, it darkens.
    picture->Frame().SetPointer(go.Centre(), false);
    picture->Draw();
    uint32_t hover = At({go.x + 20, go.y + go.h / 2});
    // The lowest byte is blue, 0x80 in the button's own colour, so above it is lighter and below
    // it darker.
    EXPECT_GT(hover & 0xFF, 0x80u);
    picture->Frame().SetPointer(go.Centre(), true);
    picture->Draw();
    uint32_t pressed = At({go.x + 20, go.y + go.h / 2});
    EXPECT_LT(pressed & 0xFF, 0x80u);
}

TEST_F(WidgetDrawingTest, TapsAndDragsReachTheWidgetUnderThem) {
    const HitMap& hits = picture->Frame().Hits();
    EXPECT_TRUE(hits.Tap(BoxOf(*ui->go).Centre()));
    EXPECT_EQ(ui->clicked, 1);
    EXPECT_FALSE(hits.Tap(BoxOf(*ui->locked).Centre()));  // not interactable: not a target at all
    EXPECT_EQ(ui->clicked, 1);

    EXPECT_TRUE(hits.Tap(BoxOf(*ui->sound).Centre()));
    EXPECT_TRUE(ui->sound->IsOn());

    const Box volume = BoxOf(*ui->volume);
    // The track runs 24 px inside the box at each end.
    EXPECT_TRUE(hits.Tap({volume.x + 24 + (volume.w - 48) * 0.75f, volume.Centre().y}));
    // With a box at x 40 and 1000 wide, the tap lands at 40 + 24 + 952 * 0.75 = 778, three
    // quarters along the track.
    EXPECT_NEAR(ui->volume->Value(), 0.75f, 0.01f);
    const HitTarget* slider = hits.TopAt(volume.Centre());
    ASSERT_NE(slider, nullptr);
    // A target may come without a drag handler, and calling an empty one would throw.
    ASSERT_TRUE(slider->drag);
    // The drag ends on the box's left edge, 24 px before the track begins, so the value must be
    // held at exactly 0 and not go below it.
    slider->drag(volume.Centre(), {volume.x, volume.Centre().y});
    EXPECT_EQ(ui->volume->Value(), 0);

    EXPECT_TRUE(hits.Tap(BoxOf(*ui->name_).Centre()));
    EXPECT_EQ(picture->Frame().FocusedField(), ui->name_);

    // Nothing there: the tap goes on to the world.
    EXPECT_FALSE(hits.Tap({540, 1900}));
}

TEST_F(WidgetDrawingTest, AMissingPictureIsALabelledPlaceholder) {
    const Box box = BoxOf(*ui->picture);
    // With no height the loops below would sample nothing.
    ASSERT_GT(box.h, 0);
    int drawn = 0;
    for (int y = int(box.y); y < int(box.y + box.h); y += 4) {
        for (int x = int(box.x); x < int(box.x + box.w); x += 4) drawn += At({float(x), float(y)}) != 0x101010u;
    }
    // Sampling every fourth pixel both ways gives about w * h / 16 points, and more than half must
    // differ from the background. A box of 400 by 200 has 5000 points and needs over 2500.
    EXPECT_GT(drawn, int(box.w * box.h / 16 * 0.5));
}

TEST_F(WidgetDrawingTest, AHiddenUIIsNotDrawnAndTakesNoTaps) {
    ui->Hide();
    // The frame drawn in SetUp still holds the visible UI's boxes and targets until this replaces
    // it.
    picture->Draw();
    // Asked of the frame directly, because the fixture's BoxOf would dereference this null.
    EXPECT_EQ(picture->Frame().BoxOf(*ui->go), nullptr);
    // This point lay inside the Go button, which spans x 40 to 1040 and y 40 to 170 while shown.
    EXPECT_FALSE(picture->Frame().Hits().Tap({540, 100}));
    EXPECT_EQ(ui->clicked, 0);
}

}  // namespace
}  // namespace orvane
