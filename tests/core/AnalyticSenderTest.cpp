// The SDK sender: event names and parameter order, the text clip, free events and SDK failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/AnalyticsEvents.h"
#include "core/SdkAnalyticSender.h"
#include "platform/engine/Log.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Utf8.h"
#include "platform/sdk/LocalAnalyticsSdk.h"
#include "platform/sdk/SdkHost.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

// Puts a local SDK behind SdkHost, so whatever the sender logs can be read back from sdk.
// GoogleTest builds a new fixture for each test, so the events of one test are not in the list of
// the next.
class SdkAnalyticSenderTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so sdk already exists when it goes into the
    // services. The host and the fixture then share one object, which is why Sent() sees what the
    // sender logged.
    SdkAnalyticSenderTest() {
        WallClock::SetCurrent(std::make_shared<ManualWallClock>());
        SdkServices services;
        services.analytics = sdk;
        SdkHost::Replace(std::move(services));
    }

    // Describes the whole event list since the fixture was built, not just the last call; a test
    // that makes several calls has to skip the earlier events itself.
    std::vector<std::string> Sent() const { return testing::DescribeEvents(*sdk); }

    // Must stay above sdk: members are initialised in declaration order, and the initialiser of
    // sdk calls data.Path().
    testing::TempDir data;
    std::shared_ptr<LocalAnalyticsSdk> sdk =
        std::make_shared<LocalAnalyticsSdk>(data.Path(), LocalAnalyticsSdk::Settings{});
    SdkAnalyticSender sender;
};

TEST_F(SdkAnalyticSenderTest, EachCallSendsItsEventsWithTheParametersInOrder) {
    struct Case {
        const char* name;
        std::function<void(SdkAnalyticSender&)> call;
        std::vector<std::string> expected;
    };
    // The progress event comes first, then the one that marks an end of the chapter: 0 and below
    // add chapter_start, 100 and above add chapter_complete, 50 adds neither. The number is sent
    // without clamping, so -5 and 150 appear as they are. An empty text argument is sent as "-".
    const std::vector<Case> cases = {
        {"progress 0 starts the chapter", [](auto& s) { s.SendProgressEvent("Chapter1", 0); },
         {R"(chapter_progress(chapter: "Chapter1", progress: 0))", R"(chapter_start(chapter: "Chapter1"))"}},
        {"progress 50 is progress only", [](auto& s) { s.SendProgressEvent("Chapter1", 50); },
         {R"(chapter_progress(chapter: "Chapter1", progress: 50))"}},
        {"progress 100 completes", [](auto& s) { s.SendProgressEvent("Chapter1", 100); },
         {R"(chapter_progress(chapter: "Chapter1", progress: 100))", R"(chapter_complete(chapter: "Chapter1"))"}},
        {"progress below 0 starts", [](auto& s) { s.SendProgressEvent("Chapter1", -5); },
         {R"(chapter_progress(chapter: "Chapter1", progress: -5))", R"(chapter_start(chapter: "Chapter1"))"}},
        {"progress above 100 completes", [](auto& s) { s.SendProgressEvent("Chapter1", 150); },
         {R"(chapter_progress(chapter: "Chapter1", progress: 150))", R"(chapter_complete(chapter: "Chapter1"))"}},
        {"choice", [](auto& s) { s.SendChoice("Chapter2", "door", "open"); },
         {R"(story_choice(chapter: "Chapter2", choice_group: "door", choice: "open"))"}},
        {"choice with an empty group", [](auto& s) { s.SendChoice("Chapter2", "", "open"); },
         {R"(story_choice(chapter: "Chapter2", choice_group: "-", choice: "open"))"}},
        {"minigame result by its name", [](auto& s) { s.SendMinigameResult("Chapter3", "roulette", MinigameResult::Quit); },
         {R"(minigame_result(chapter: "Chapter3", minigame: "roulette", result: "Quit"))"}},
        {"minigame without a chapter", [](auto& s) { s.SendMinigameResult("", "chase", MinigameResult::Null); },
         {R"(minigame_result(chapter: "-", minigame: "chase", result: "Null"))"}},
        {"loading screen", [](auto& s) { s.SendLoadingScreen("LoadingStart"); },
         {R"(loading_screen(screen: "LoadingStart"))"}},
        {"other event", [](auto& s) { s.SendOtherEvent("ads", "interstitial", "chapter_end"); },
         {R"(story_event(chapter: "ads", event_group: "interstitial", value: "chapter_end"))"}},
        {"other event with nothing", [](auto& s) { s.SendOtherEvent("", "", ""); },
         {R"(story_event(chapter: "-", event_group: "-", value: "-"))"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The cases share one SDK whose list keeps growing, so this count marks where the events
        // of the current case begin. The first case logs two events, so the second is compared
        // from index 2.
        const size_t before = sdk->Events().size();
        testCase.call(sender);
        auto sent = Sent();
        // Takes everything from that index to the end, so a surplus event fails the case just as a
        // lacking one does.
        EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()),
                  testCase.expected);
    }
}

// The count is of copies of the piece, not of bytes: Repeat(cyrillic, 150) is 300 bytes but 150
// UTF-16 units.
std::string Repeat(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(SdkAnalyticSenderClipTest, CutsAtOneHundredUnitsOnWholeCharacters) {
    const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units
    const std::string cyrillic = "\xD0\x96";       // Ж
    const std::string cjk = "\xE4\xB8\x96";        // 世
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // An emoji costs 2 units and the other characters here cost 1. After 98 letters the emoji ends
    // exactly at 100 and only the b is dropped; after 99 it would reach 101, so it goes as a whole
    // and 99 units remain. A cjk and emoji pair costs 3, so 33 pairs make 99 and one more cjk
    // fills the last unit.
    const std::vector<Case> cases = {
        {"empty", "", "-"},
        {"short", "open the door", "open the door"},
        {"exactly 100", Repeat("a", 100), Repeat("a", 100)},
        {"150 ASCII", Repeat("a", 150), Repeat("a", 100)},
        {"Cyrillic, two bytes a character", Repeat(cyrillic, 150), Repeat(cyrillic, 100)},
        {"CJK, three bytes a character", Repeat(cjk, 101), Repeat(cjk, 100)},
        {"emoji that fits whole at the end", Repeat("a", 98) + emoji + "b", Repeat("a", 98) + emoji},
        {"emoji across the boundary is left out", Repeat("a", 99) + emoji, Repeat("a", 99)},
        {"only emoji", Repeat(emoji, 51), Repeat(emoji, 50)},
        {"mixed scripts", Repeat("a" + cyrillic + cjk, 33) + emoji, Repeat("a" + cyrillic + cjk, 33)},
        {"mixed scripts with an emoji inside", Repeat(cjk + emoji, 40), Repeat(cjk + emoji, 33) + cjk},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::string clipped = SdkAnalyticSender::Clip(testCase.text);
        EXPECT_EQ(clipped, testCase.expected);
        // A cut by bytes could split a character and leave invalid UTF-8, so validity and length
        // are checked apart from the expected text.
        EXPECT_TRUE(Utf8::IsValid(clipped));
        EXPECT_LE(Utf8::Utf16Length(clipped), 100u);
    }
}

TEST_F(SdkAnalyticSenderTest, FreeEventSendsEachValueByItsKind) {
    // Event is static and reaches the SDK through SdkHost, so the fixture's sender is not
    // involved. Booleans go out as 1 and 0. 5000000000 stays a number, while the largest uint64_t,
    // which is beyond int64_t, goes out as quoted text. A null value, an empty optional and an
    // empty string all become "-".
    SdkAnalyticSender::Event("ch_progress", {{"count", 7},
                                             {"ratio", 1.5f},
                                             {"seen", true},
                                             {"missing", std::nullopt},
                                             {"skipped", false},
                                             {"big", int64_t{5'000'000'000}},
                                             {"huge", std::numeric_limits<uint64_t>::max()},
                                             {"precise", 0.25},
                                             {"node", std::optional<std::string>("1a2b3c4d")},
                                             {"none", std::optional<std::string>()},
                                             {"empty", ""},
                                             {"long", Repeat("x", 120)}});
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          R"(ch_progress(count: 7, ratio: 1.5, seen: 1, missing: "-", skipped: 0, big: 5000000000, )"
                          R"(huge: "18446744073709551615", precise: 0.25, node: "1a2b3c4d", none: "-", empty: "-", )"
                          R"(long: ")" + Repeat("x", 100) + R"("))"}));
}

TEST_F(SdkAnalyticSenderTest, AFailingOrMissingSdkCostsOneWarningAndTheGameGoesOn) {
    ScopedLogCapture capture;
    sdk->GetSettings().throwOnLogEvent = true;
    // Progress 0 makes two separate attempts, and each must warn for itself: the failure of
    // chapter_progress may not keep chapter_start from being tried.
    sender.SendProgressEvent("Chapter1", 0);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning,
                                  "[Analytics] chapter_progress: Analytics SDK failed to log chapter_progress"));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "[Analytics] chapter_start: Analytics SDK failed to log chapter_start"));

    sdk->GetSettings().throwOnLogEvent = false;
    sender.SendLoadingScreen("LoadingFinish");
    // The list holds this one event, so the two attempts that threw left nothing behind.
    EXPECT_EQ(Sent(), (std::vector<std::string>{R"(loading_screen(screen: "LoadingFinish"))"}));

    // Empties the host while the fixture keeps its own pointer to sdk, so the next call meets a
    // missing SDK, not a failing one.
    SdkHost::Replace(SdkServices{});
    SdkAnalyticSender::Event("ch_exit", {{"chapter", "Chapter12"}});
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "[Analytics] ch_exit: Analytics SDK is not available"));
    // Two warnings from the throwing calls and one from the missing SDK; the loading screen call
    // between them adds none.
    EXPECT_EQ(capture->Count(LogLevel::Warning), 3u);
}

TEST(SdkAnalyticSenderShortageTest, TheLastShortageStartsEmptyAndIsResetWithTheStaticState) {
    // These are statics shared by the whole process, so the first three checks rely on no earlier
    // code having left a value in them.
    EXPECT_FALSE(SdkAnalyticSender::LastNoCurrencyNode.has_value());
    EXPECT_FALSE(SdkAnalyticSender::LastNoCurrencyChapter.has_value());
    EXPECT_EQ(SdkAnalyticSender::LastNoCurrencyAt, -1);

    // All three get values other than their initial ones, so the checks after ResetAll can pass
    // only if the reset restored them.
    SdkAnalyticSender::LastNoCurrencyNode = "1a2b3c4d";
    SdkAnalyticSender::LastNoCurrencyChapter = "Chapter12";
    SdkAnalyticSender::LastNoCurrencyAt = 42;
    StaticState::ResetAll();
    EXPECT_FALSE(SdkAnalyticSender::LastNoCurrencyNode.has_value());
    EXPECT_FALSE(SdkAnalyticSender::LastNoCurrencyChapter.has_value());
    EXPECT_EQ(SdkAnalyticSender::LastNoCurrencyAt, -1);
}

}  // namespace
}  // namespace orvane
