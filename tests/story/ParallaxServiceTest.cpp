// The gyroscope parallax: its per-frame maths, which backgrounds get it, and the switch that
// background pans use.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/sdk/LocalGyroscope.h"
#include "platform/sdk/SdkHost.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/actors/BackgroundManager.h"
#include "platform/vn/actors/CameraManager.h"
#include "story/ParallaxConfiguration.h"
#include "story/ParallaxService.h"

namespace orvane {
namespace {

// Ties go to the even tenth: 0.25 is 2.5 tenths and becomes 0.2, while 0.75 is 7.5 tenths and
// becomes 0.8. Rates under half a tenth drop to zero, which is what keeps a phone lying still from
// creeping the picture.
TEST(ParallaxMathsTest, RatesRoundToATenthWithTiesToEven) {
    struct Case {
        float rate;
        float rounded;
    };
    const std::vector<Case> cases = {
        {0.04f, 0}, {-0.04f, 0}, {0.25f, 0.2f}, {0.75f, 0.8f}, {-0.25f, -0.2f}, {0.5f, 0.5f}, {1.26f, 1.3f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ParallaxGyroscope::RoundToTenth(c.rate), c.rounded) << c.rate;
}

TEST(ParallaxMathsTest, BoundsAreWhatThePictureOverhangsTheScreen) {
    struct Case {
        const char* name;
        int textureWidth, textureHeight, pixelWidth, pixelHeight;
        float scale;
        float maxX, maxY;
    };
    // The picture is fitted to the screen height and then scaled, so the square one is 1920 * 1.1
    // = 2112 pixels wide on a 1080 screen, and 4 * 1032 / 1080 gives about 3.82. The 1000 x 2000
    // picture fits at 960 wide, less than the screen, so its negative overhang becomes 0. A zero
    // screen width must give 0 for x rather than a division by zero, and leaves y as it was.
    const std::vector<Case> cases = {
        {"square picture on a portrait screen", 2048, 2048, 1080, 1920, 1.1f, 4 * (1920 * 1.1f - 1080) / 1080, 1.0f},
        {"the screen's aspect at scale 1 stays centred", 1080, 1920, 1080, 1920, 1, 0, 0},
        {"a picture narrower than the screen does not move", 1000, 2000, 1080, 1920, 1, 0, 0},
        {"a scale below 1 gives no room", 2048, 2048, 1080, 1920, 0.9f, 4 * (1920 * 0.9f - 1080) / 1080, 0},
        {"no screen width", 2048, 2048, 0, 1920, 1.1f, 0, 1.0f},
    };
    for (const auto& c : cases) {
        const Vector2 bounds = ParallaxGyroscope::Bounds(c.textureWidth, c.textureHeight, c.pixelWidth, c.pixelHeight, c.scale);
        EXPECT_NEAR(bounds.x, c.maxX, 1e-4) << c.name;
        EXPECT_NEAR(bounds.y, c.maxY, 1e-4) << c.name;
    }
    // The table works out x with a formula of its own; this line pins the result to a plain number
    // as well.
    EXPECT_NEAR(ParallaxGyroscope::Bounds(2048, 2048, 1080, 1920, 1.1f).x, 3.82f, 0.005f);
}

TEST(ParallaxMathsTest, AStepMovesByTheTurnInTheObjectsAxesAndClamps) {
    struct Case {
        const char* name;
        Vector3 from;
        float rotation, rateX, rateY;
        Vector3 to;
    };
    const Vector2 bounds{3, 1};
    // Shift factor 2, frames of half a second.
    const std::vector<Case> cases = {
        {"turning about y moves along x, about x along y", {0, 0, 5}, 0, 0.5f, 1.0f, {1.0f, 0.5f, 5}},
        {"a still phone stays put", {0.5f, 0.5f, 0}, 0, 0.04f, -0.04f, {0.5f, 0.5f, 0}},
        {"x stops at the overhang", {2.5f, 0, 0}, 0, 0, 1.0f, {3, 0, 0}},
        {"y stops at the overhang on the other side", {0, -0.8f, 0}, 0, -1.0f, 0, {0, -1, 0}},
        {"a turned object moves in its own axes", {0, 0, 0}, 90, 0, 0.5f, {0, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 to = ParallaxGyroscope::Step(c.from, c.rotation, c.rateX, c.rateY, 2, 0.5f, bounds);
        EXPECT_NEAR(to.x, c.to.x, 1e-5) << c.name;
        EXPECT_NEAR(to.y, c.to.y, 1e-5) << c.name;
        EXPECT_FLOAT_EQ(to.z, c.to.z) << c.name;
    }
}

// Runs the real services on a local SDK whose gyroscope the test shares, so a rate set here is
// what the components read. The order in the constructor matters: the SDK and the parallax
// settings have to be in place before the services are initialised, and the service pointers can
// be fetched only after that.
class ParallaxServiceTest : public testing::EngineFixture {
protected:
    ParallaxServiceTest() {
        auto sdk = SdkServices::CreateLocal(data.Path());
        sdk.gyroscope = gyroscope;
        SdkHost::Replace(std::move(sdk));
        Engine::GetConfiguration<ParallaxConfiguration>().paralaxSettings = {
            {"MainBackground", 0.5f, true, {1.1f, 1.1f, 1}},
            {"Far", 1, false, {1, 1, 1}},
        };
        Engine::AddBuiltInService<BackgroundManager>();
        Engine::AddBuiltInService<CameraManager>();
        Engine::AddService<ParallaxService, BackgroundManager>();
        Run(Engine::InitializeAsync());
        backgrounds = &Engine::GetService<BackgroundManager>();
        parallax = &Engine::GetService<ParallaxService>();
    }
    ~ParallaxServiceTest() override {
        // Pending work is finished first, then the engine goes down. Both happen in the destructor
        // body, while the world and the gyroscope, which are members, still exist.
        Settle();
        Engine::Destroy();
    }

    // The main background with a square picture, on a 1080 x 1920 screen.
    Transform& ShowMainBackground() {
        backgrounds->GetMainBackground().SetTextureSize(2048, 2048);
        loop.Advance();  // the component starts
        return world.Find("MainBackground", true)->transform();
    }

    World world{loop};
    std::shared_ptr<LocalGyroscope> gyroscope = std::make_shared<LocalGyroscope>(LocalGyroscope::Settings{});
    // Neither pointer owns its service; both hold from the end of the constructor until
    // Engine::Destroy.
    BackgroundManager* backgrounds = nullptr;
    ParallaxService* parallax = nullptr;
};

// A background is matched to the settings by its actor name. "Unlisted" has no entry, so not even
// a world object appears for it. Removing and re-adding the main background must not stack a
// second component, as two would each move the same object.
TEST_F(ParallaxServiceTest, OnlyConfiguredBackgroundsGetOneComponentEach) {
    backgrounds->GetOrAddActor("Unlisted");
    EXPECT_EQ(world.Find("Unlisted", true), nullptr);
    backgrounds->GetMainBackground();
    backgrounds->RemoveActor("MainBackground");
    backgrounds->GetMainBackground();  // added again: the object keeps its one component
    backgrounds->GetOrAddActor("Far");
    ASSERT_EQ(parallax->Gyroscopes().size(), 2u);
    EXPECT_EQ(world.Find("MainBackground", true)->GetComponents<ParallaxGyroscope>().size(), 1u);
    EXPECT_FLOAT_EQ(parallax->Gyroscopes()[0]->Settings().ShiftModofier, 0.5f);
}

TEST_F(ParallaxServiceTest, ThePictureDriftsWithTheTurnUpToItsOverhang) {
    gyroscope->SetRotationRate({0.5f, 1.0f, 0});
    Transform& object = ShowMainBackground();
    EXPECT_TRUE(gyroscope->Enabled());
    // The start frame may already have moved the object, so the count begins again from zero.
    // Sixty frames make one second, and with the modifier 0.5 the rates 1.0 and 0.5 give x = 0.5
    // and y = 0.25.
    object.SetPosition({0, 0, 0});
    loop.Advance(60, 1.0 / 60);
    EXPECT_NEAR(object.Position().x, 0.5f, 1e-3);
    EXPECT_NEAR(object.Position().y, 0.25f, 1e-3);
    EXPECT_EQ(object.LocalScale(), (Vector3{1.1f, 1.1f, 1}));
    // Ten more seconds would carry the object to x = 5.5 and y = 2.75, well past the overhang, so
    // both axes end at their bounds.
    loop.Advance(600, 1.0 / 60);
    EXPECT_NEAR(object.Position().x, 4 * (1920 * 1.1f - 1080) / 1080, 1e-3);
    EXPECT_NEAR(object.Position().y, 1.0f, 1e-3);
}

TEST_F(ParallaxServiceTest, NothingMovesWhileSwitchedOffOrWithoutAPicture) {
    gyroscope->SetRotationRate({0.5f, 1.0f, 0});
    backgrounds->GetMainBackground();  // no picture yet
    loop.Advance(30);
    Transform& object = world.Find("MainBackground", true)->transform();
    EXPECT_EQ(object.Position(), (Vector3{}));
    // The configured 1.1 scale also waits for a picture; until then the object keeps scale 1.
    EXPECT_EQ(object.LocalScale(), Vector3::One());

    backgrounds->GetMainBackground().SetTextureSize(2048, 2048);
    // The switch goes off before the next frame runs, so the picture set just above has no chance
    // to move.
    parallax->SetParalaxed(false);
    loop.Advance(30);
    EXPECT_EQ(object.Position(), (Vector3{}));
    parallax->SetParalaxed(true);
    loop.Advance(30);
    EXPECT_GT(object.Position().x, 0.2f);
}

}  // namespace
}  // namespace orvane
