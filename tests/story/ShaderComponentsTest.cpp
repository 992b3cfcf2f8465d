// The filter and blend components beside the background filters: the blend table a two-stage
// material gets, a scene's own filter held every frame, and the flashback's UI camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ShaderValues.h"
#include "platform/engine/World.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/actors/CameraManager.h"
#include "story/BlendModes.h"
#include "story/Flashback.h"
#include "story/ShaderUpdater.h"

namespace orvane {
namespace {

using Mode = BlendModes::BlendModeOption;

// Reads a float property of the material named "Blend", or -1 when it was not written. The tables
// below hold no negative numbers, so a missing property cannot pass for an expected one. A
// property of another type makes std::get throw.
float MaterialFloat(const std::string& name) {
    auto value = ShaderValues::Current().MaterialValue("Blend", name);
    return value ? std::get<float>(*value) : -1;
}

// Collects one stage in the order the tables use: operation, source factor, destination factor,
// then the two alpha factors. The argument is the stage's suffix, "1" or "2".
std::vector<float> Stage(const char* n) {
    const std::string s = n;
    return {MaterialFloat("_BlendOp" + s), MaterialFloat("_BlendSrc" + s), MaterialFloat("_BlendDst" + s),
            MaterialFloat("_BlendSrcAlpha" + s), MaterialFloat("_BlendDstAlpha" + s)};
}

// Gives the components a world driven by the fixture's loop, so one loop.Advance is one frame for
// them. Objects made with Add belong to that world rather than to the test.
class ShaderComponentsTest : public testing::EngineFixture {
protected:
    ShaderComponentsTest() {
        Engine::AddBuiltInService<CameraManager>();
        Run(Engine::InitializeAsync());
    }
    template <class T>
    T& Add() {
        auto& object = GameObject::Create("Effect");
        return object.AddComponent<T>();
    }
    World world{loop};
};

// Operations: Add 0, Min 3, Max 4. Factors: Zero 0, One 1, DstColor 2, SrcAlpha 5,
// OneMinusSrcColor 6, OneMinusSrcAlpha 10. The alpha factors repeat the colour ones.
TEST_F(ShaderComponentsTest, EachBlendModeWritesItsTwoStages) {
    struct Case {
        Mode mode;
        std::vector<float> first, second;
    };
    // Add with factors One and Zero gives source * 1 + destination * 0, so a second stage with
    // these values passes its source through unchanged.
    const std::vector<float> reset = {0, 0, 1, 0, 1};
    // The factors can be checked by hand. Screen is One and OneMinusSrcColor, or s + d * (1 - s):
    // with s and d both 0.5 that is 0.75. Multiply takes DstColor for the source, so its first
    // term is s * d. Modes with a second stage apply another blend on top of the first.
    const std::vector<Case> cases = {
        {Mode::Blend, {0, 5, 10, 5, 10}, reset},
        {Mode::Darken, {3, 1, 1, 1, 1}, reset},
        {Mode::Multiply, {0, 2, 10, 2, 10}, reset},
        {Mode::ColorBurn, {0, 1, 6, 1, 6}, reset},
        {Mode::LinearBurn, {0, 1, 1, 1, 1}, reset},
        {Mode::Lighten, {4, 1, 1, 1, 1}, reset},
        {Mode::Screen, {0, 1, 6, 1, 6}, reset},
        {Mode::ColorDodge, {0, 2, 0, 2, 0}, reset},
        {Mode::LinearDodge, {0, 5, 1, 5, 1}, reset},
        {Mode::Overlay, {0, 2, 2, 2, 2}, {0, 2, 0, 2, 0}},
        {Mode::SoftLight, {0, 2, 2, 2, 2}, {0, 2, 0, 2, 0}},
        {Mode::HardLight, {0, 1, 1, 1, 1}, {0, 2, 0, 2, 0}},
        {Mode::VividLight, {0, 2, 0, 2, 0}, {0, 1, 6, 1, 6}},
        {Mode::LinearLight, {0, 1, 1, 1, 1}, reset},
    };
    // One component goes through the whole table, so a mode has to overwrite what the one before
    // it left. The last two rows show this: VividLight fills the second stage and LinearLight must
    // put it back to the reset values.
    auto& blend = Add<BlendModes>();
    blend.material = "Blend";
    blend.shader = "Orvane/TwoStageBlend";
    for (const auto& c : cases) {
        blend.blendModeOption = c.mode;
        // Assigning the option writes nothing yet; the material gets its values when the frame
        // runs.
        loop.Advance();
        const int row = static_cast<int>(c.mode);
        EXPECT_EQ(Stage("1"), c.first) << "mode " << row;
        EXPECT_EQ(Stage("2"), c.second) << "mode " << row;
        // The mode itself is also written to the material, as its enum number.
        EXPECT_EQ(MaterialFloat("_BlendMode"), static_cast<float>(row)) << "mode " << row;
    }
    auto& values = ShaderValues::Current();
    EXPECT_EQ(values.MaterialShader("Blend"), "Orvane/TwoStageBlend");
    // The blend keyword is the one left on; the alpha test and premultiply keywords must be off
    // after the last mode.
    EXPECT_TRUE(values.IsMaterialKeywordEnabled("Blend", "_ALPHABLEND_ON"));
    EXPECT_FALSE(values.IsMaterialKeywordEnabled("Blend", "_ALPHATEST_ON"));
    EXPECT_FALSE(values.IsMaterialKeywordEnabled("Blend", "_ALPHAPREMULTIPLY_ON"));
}

// A mode is chosen but no material is named, so the frame has no target and must not create an
// entry under an empty name.
TEST_F(ShaderComponentsTest, ABlendModesWithoutAMaterialWritesNothing) {
    Add<BlendModes>().blendModeOption = Mode::HardLight;
    loop.Advance();
    EXPECT_TRUE(ShaderValues::Current().Materials().empty());
}

// The scene's filter wins over the background's for texture, kind and strength, every frame;
// the shadow stays the background's.
TEST_F(ShaderComponentsTest, AScenesFilterHoldsItsThreeValuesEveryFrame) {
    BackgroundFilter own;
    own.Texture = "Filters/Dream";
    own.Filter = BackgroundFilter::FilterType::LinearLight;
    own.Alpha = 0.7f;
    // These two shadow values are set so that the checks can show that the component does not pass
    // them on.
    own.ShadowTexture = "Filters/Ignored";
    own.ShadowAlpha = 0.9f;
    auto& values = ShaderValues::Current();
    // The component is added first and the background's values are written after it, so the
    // scene's values can be found after the frame only if that frame writes them again.
    auto& updater = GameObject::Create("Scene").AddComponent<ShaderUpdater>(own);
    values.SetGlobalTexture(BackgroundFiltersService::kSecondTex, "Filters/Corridor");
    values.SetGlobalFloat(BackgroundFiltersService::kFilterID, 3);
    values.SetGlobalTexture(BackgroundFiltersService::kShadowTex, "Filters/CorridorShadow");
    loop.Advance();
    EXPECT_EQ(values.Global(BackgroundFiltersService::kSecondTex), ShaderValues::Value(std::string("Filters/Dream")));
    EXPECT_EQ(values.Global(BackgroundFiltersService::kFilterID), ShaderValues::Value(2.0f));
    EXPECT_EQ(values.Global(BackgroundFiltersService::kAlphaFilter), ShaderValues::Value(0.7f));
    EXPECT_EQ(values.Global(BackgroundFiltersService::kShadowTex), ShaderValues::Value(std::string("Filters/CorridorShadow")));
    // Neither the test nor the component writes the shadow strength, so the 0.9 above must not
    // show up here.
    EXPECT_FALSE(values.Global(BackgroundFiltersService::kAlphaShadowFilter).has_value());

    // Takes effect in the call itself, with no frame in between, and also ends the holding: the 3
    // written next survives a frame, where the earlier 3 was replaced by 2.
    updater.ApplyDefaultFilter();
    EXPECT_EQ(values.Global(BackgroundFiltersService::kSecondTex), ShaderValues::Value(std::string()));
    EXPECT_EQ(values.Global(BackgroundFiltersService::kFilterID), ShaderValues::Value(0.0f));
    values.SetGlobalFloat(BackgroundFiltersService::kFilterID, 3);
    loop.Advance();
    EXPECT_EQ(values.Global(BackgroundFiltersService::kFilterID), ShaderValues::Value(3.0f));  // no longer held
}

TEST_F(ShaderComponentsTest, AFlashbackTurnsTheUICameraOffWhileItPlays) {
    auto& flashback = Add<Flashback>();
    // The component needs this first frame before its animation methods are called.
    loop.Advance();  // started
    auto& cameras = Engine::GetService<CameraManager>();
    flashback.StartAnimation();
    // The main camera stays on, so the scene is still drawn while the interface is hidden.
    // EndAnimation must follow StartAnimation to bring the interface back.
    EXPECT_FALSE(cameras.UiCameraEnabled());
    EXPECT_TRUE(cameras.MainCameraEnabled());
    flashback.EndAnimation();
    EXPECT_TRUE(cameras.UiCameraEnabled());
}

}  // namespace
}  // namespace orvane
