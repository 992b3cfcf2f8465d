// The small engine services: cameras, audio, input, the loading screen and unlockable items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/vn/actors/AudioManager.h"
#include "platform/vn/actors/CameraManager.h"
#include "platform/vn/actors/InputManager.h"
#include "platform/vn/actors/LoadingScreen.h"
#include "platform/vn/actors/UnlockableManager.h"

namespace orvane {
namespace {

// The shared switch sets both cameras, yet each keeps a flag of its own, so the UI camera can be
// turned on by itself afterwards.
TEST(CameraManagerTest, CamerasGoOffAndOnTogetherAndResetTurnsThemOn) {
    CameraManager cameras;
    cameras.SetCamerasEnabled(false);
    EXPECT_FALSE(cameras.MainCameraEnabled());
    EXPECT_FALSE(cameras.UiCameraEnabled());
    cameras.SetUiCameraEnabled(true);
    EXPECT_TRUE(cameras.UiCameraEnabled());

    cameras.SetPixelSize(1080, 2340);
    cameras.SetOrthographicSize(8);
    cameras.SetOrthographicSize(0);  // kept: a camera cannot show nothing
    EXPECT_EQ(cameras.PixelHeight(), 2340);
    EXPECT_FLOAT_EQ(cameras.OrthographicSize(), 8);
    // Pixel sizes are raised to at least 1, so 0 and -1 both become 1. The orthographic size above
    // works differently: a bad value is dropped and the old one, 8, stays.
    cameras.SetPixelSize(0, -1);
    EXPECT_EQ(cameras.PixelWidth(), 1);
    EXPECT_EQ(cameras.PixelHeight(), 1);

    cameras.ResetService();
    EXPECT_TRUE(cameras.MainCameraEnabled());
    EXPECT_TRUE(cameras.UiCameraEnabled());
    EXPECT_FLOAT_EQ(cameras.OrthographicSize(), CameraManager::kDefaultOrthographicSize);
}

// The history lists changes, not calls. A switch from one track to another writes just the new
// track with no stop between them, a second stop writes nothing, and neither does an effect with
// an empty name.
TEST(AudioManagerTest, RecordsWhatPlaysAndStops) {
    AudioManager audio;
    audio.PlaySfx("Click");
    audio.PlayMusic("Music/Theme");
    audio.PlayMusic("Music/Theme");  // already playing: nothing new
    audio.StopSfx("Click");
    audio.PlayMusic("Music/Rain");
    audio.StopMusic();
    audio.StopMusic();
    audio.PlaySfx("");
    EXPECT_EQ(audio.History(), (std::vector<std::string>{"sfx:Click", "music:Music/Theme", "stop-sfx:Click",
                                                         "music:Music/Rain", "stop-music"}));
    EXPECT_FALSE(audio.IsMusicPlaying());
}

// The playing track and the volumes are saved by separate calls, so loading one must leave the
// other alone.
TEST(AudioManagerTest, SavesTheMusicAndTheVolumesApart) {
    AudioManager audio;
    audio.PlayMusic("Music/Theme");
    audio.SetMasterVolume(0.8f);
    // Volumes are held to the range 0 to 1: 2 becomes 1 and -1 becomes 0.
    audio.SetMusicVolume(2);
    audio.SetSfxVolume(-1);
    audio.SetVoiceVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1);
    EXPECT_FLOAT_EQ(audio.SfxVolume(), 0);

    AudioManager loaded;
    // Loading the state starts the saved track, which is why it appears in the new manager's
    // history below.
    loaded.LoadState(audio.SaveState());
    loaded.LoadVolumes(audio.SaveVolumes());
    EXPECT_EQ(loaded.CurrentMusic(), "Music/Theme");
    EXPECT_EQ(loaded.SaveVolumes(), audio.SaveVolumes());

    // An empty track name in a save means silence, so loading it stops the music that plays.
    loaded.LoadState({{"music", ""}});
    loaded.LoadVolumes({{"master", "loud"}});  // unreadable: the volume stays
    EXPECT_EQ(loaded.History(), (std::vector<std::string>{"music:Music/Theme", "stop-music"}));
    EXPECT_FLOAT_EQ(loaded.MasterVolume(), 0.8f);

    // The theme is still playing here, so the reset has something to stop and records it.
    audio.ResetService();
    EXPECT_EQ(audio.History().back(), "stop-music");
}

TEST(InputManagerTest, ContinueGetsThroughOnlyWhileInputIsOn) {
    ManualClock clock;
    FrameLoop loop{clock};
    InputManager input;
    int continues = 0;
    auto subscription = input.ContinueRequested().Subscribe([&] { ++continues; });

    // The wait starts while input is on. Turning input off neither ends nor cancels it, and a
    // refused Continue leaves it pending.
    auto wait = input.WaitForContinueAsync();
    input.SetProcessInput(false);
    EXPECT_FALSE(input.IsEnabled());
    EXPECT_FALSE(input.Continue());
    EXPECT_EQ(continues, 0);
    EXPECT_FALSE(wait.IsCompleted());

    // SetEnabled undoes SetProcessInput, so both act on the same switch.
    input.SetEnabled(true);
    EXPECT_TRUE(input.Continue());
    EXPECT_EQ(continues, 1);
    // The wait completes inside the Continue call; no frame has to pass.
    EXPECT_TRUE(wait.IsCompletedSuccessfully());

    CancellationSource cancel;
    auto abandoned = input.WaitForContinueAsync(cancel.Token());
    cancel.Cancel();
    EXPECT_TRUE(abandoned.IsCanceled());
    // The one subscriber left is the test's own, so both the completed wait and the canceled one
    // have unsubscribed.
    EXPECT_EQ(input.ContinueRequested().SubscriberCount(), 1u);  // the wait let go of the event

    input.SetProcessInput(false);
    input.ResetService();
    EXPECT_TRUE(input.ProcessInput());
}

// Handles are counted, and subscribers hear about a change only when the count leaves zero or
// returns to it.
TEST(LoadingScreenTest, StaysUpWhileAnyHandleLives) {
    LoadingScreen screen;
    std::vector<bool> changes;
    auto subscription = screen.VisibilityChanged().Subscribe([&](bool visible) { changes.push_back(visible); });

    auto first = screen.Show();
    {
        // With the first handle this makes two holds. The end of the block drops one, and the
        // screen must stay up on the other.
        auto second = screen.Show();
        EXPECT_EQ(screen.HolderCount(), 2u);
        LoadingScreen::Handle moved = std::move(second);
        EXPECT_FALSE(second.IsHeld());
        EXPECT_EQ(screen.HolderCount(), 2u);  // a move keeps one hold, not two
    }
    EXPECT_TRUE(screen.IsVisible());
    first.Release();
    // Releasing a handle twice must count once, or it would take away a hold that belongs to
    // someone else.
    first.Release();
    EXPECT_FALSE(screen.IsVisible());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    LoadingScreen::Handle assigned = screen.Show();
    // Show runs before the assignment lets go of the old hold, so the count goes 1, 2, 1. It does
    // not touch zero, and no hide followed by a show is reported.
    assigned = screen.Show();  // the old hold goes, the new one stays
    EXPECT_EQ(screen.HolderCount(), 1u);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));

    auto outliving = std::make_unique<LoadingScreen>();
    LoadingScreen::Handle late = outliving->Show();
    // A handle may outlive its screen. It has to notice that the screen is gone, or the Release
    // below would reach into a destroyed object.
    outliving.reset();
    EXPECT_FALSE(late.IsHeld());
    late.Release();  // the service is gone: nothing to do
}

TEST(UnlockableManagerTest, ReportsOnlyRealChangesAndRoundTripsItsState) {
    UnlockableManager items;
    std::vector<std::pair<std::string, bool>> updates;
    auto subscription = items.ItemUpdated().Subscribe(
        [&](const std::string& id, bool unlocked) { updates.emplace_back(id, unlocked); });

    EXPECT_FALSE(items.IsUnlocked("CG_Kiss"));
    items.LockItem("CG_Kiss");  // locked already
    items.UnlockItem("CG_Kiss");
    items.UnlockItem("CG_Kiss");
    items.UnlockItem("CG_Rain");
    items.LockItem("CG_Rain");
    items.UnlockItem("");
    using Updates = std::vector<std::pair<std::string, bool>>;
    // Six calls give three updates: locking a locked item, unlocking an unlocked one and an empty
    // id all pass without a report.
    EXPECT_EQ(updates, (Updates{{"CG_Kiss", true}, {"CG_Rain", true}, {"CG_Rain", false}}));
    EXPECT_TRUE(items.IsUnlocked("CG_Kiss"));

    UnlockableManager loaded;
    loaded.LoadState(items.SaveState());
    EXPECT_TRUE(loaded.IsUnlocked("CG_Kiss"));
    EXPECT_FALSE(loaded.IsUnlocked("CG_Rain"));
    EXPECT_EQ(loaded.SaveState(), items.SaveState());

    // A value that is not a boolean counts as locked. Loading replaces the whole set instead of
    // merging, so the item unlocked before and absent here is locked again.
    loaded.LoadState({{"items", {{"CG_Odd", "yes"}, {"CG_Sea", true}}}});
    EXPECT_FALSE(loaded.IsUnlocked("CG_Odd"));
    EXPECT_TRUE(loaded.IsUnlocked("CG_Sea"));
    EXPECT_FALSE(loaded.IsUnlocked("CG_Kiss"));

    loaded.ResetService();  // installation-wide: a game reset keeps it
    EXPECT_TRUE(loaded.IsUnlocked("CG_Sea"));
}

}  // namespace
}  // namespace orvane
