/*
 * Checks that BackgroundManager makes its main background on demand and that the actor's state,
 * texture size included, survives a save into JSON and a load into another manager.
 */
#include <gtest/gtest.h>

#include "platform/vn/actors/BackgroundManager.h"

namespace orvane {
namespace {

TEST(BackgroundManagerTest, MainBackgroundIsMadeOnFirstUseAndKeepsItsTextureSize) {
    BackgroundManager backgrounds;
    // Looking up does not create; only GetMainBackground does.
    EXPECT_EQ(backgrounds.TryGetActor("MainBackground"), nullptr);
    BackgroundActor& main = backgrounds.GetMainBackground();
    EXPECT_EQ(main.Id(), "MainBackground");
    EXPECT_EQ(&backgrounds.GetMainBackground(), &main);

    main.SetAppearance("Corridor");
    main.SetTextureSize(3840, 2160);
    main.SetPosition({72, 50});
    main.SetVisible(true);
    main.SetTint(Color{0.2f, 0.4f, 0.6f, 1});
    nlohmann::json saved = backgrounds.SaveState();

    BackgroundManager loaded;
    loaded.LoadState(saved);
    BackgroundActor& back = loaded.GetMainBackground();
    EXPECT_EQ(back.Appearance(), "Corridor");
    EXPECT_EQ(back.TextureWidth(), 3840);
    EXPECT_EQ(back.TextureHeight(), 2160);
    EXPECT_EQ(back.Position(), (Vector2{72, 50}));
    EXPECT_TRUE(back.Visible());
    // Each part is scaled to 255: 0.2 gives 51, or 33 in hex, 0.4 gives 66 and 0.6 gives 99.
    EXPECT_EQ(back.Tint().ToHex(), "336699FF");
    // GetMainBackground found the loaded actor and did not add a second one.
    EXPECT_EQ(loaded.GetAllActors().size(), 1u);

    back.SetTextureSize(-5, 10);  // a size never goes below zero
    EXPECT_EQ(back.TextureWidth(), 0);
    loaded.ResetService();
    EXPECT_TRUE(loaded.GetAllActors().empty());
}

}  // namespace
}  // namespace orvane
