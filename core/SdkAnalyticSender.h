#pragma once
// The sender over the analytics SDK: turns the game's analytics calls into SDK events with
// named parameters. Texts are clipped to 100 UTF-16 units ("-" when empty). The static Event
// serves callers with free parameter lists and needs neither AnalyticService nor the engine. The
// SDK is the shared one of SdkHost; a missing or failing SDK costs one "[Analytics] " warning per
// event and never reaches the game.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AnalyticValue.h"
#include "core/IAnalyticSender.h"
#include "platform/sdk/IAnalyticsSdk.h"

namespace orvane {

class SdkAnalyticSender : public IAnalyticSender {
public:
    static constexpr size_t kMaxTextUnits = 100;
    static constexpr const char* kEmptyText = "-";

    using Pairs = std::vector<std::pair<std::string, AnalyticValue>>;

    void SendProgressEvent(const std::string& chapter, int progress) override;
    void SendChoice(const std::string& chapter, const std::string& group, const std::string& choice) override;
    void SendMinigameResult(const std::string& chapter, const std::string& minigame, MinigameResult result) override;
    void SendLoadingScreen(const std::string& eventLoadingScreen) override;
    void SendOtherEvent(const std::string& chapter, const std::string& group, const std::string& value) override;

    // One event with the parameters in the order given: integers and bools (1/0) as integers,
    // floating values as doubles, texts clipped, absent values as "-".
    static void Event(std::string_view name, const Pairs& pairs);
    // "-" for an empty text; otherwise at most its first 100 UTF-16 units, never cutting a
    // character in two (an emoji that does not fit whole is left out).
    static std::string Clip(std::string_view text);
    static void Log(std::string_view name, std::vector<AnalyticsParameter> parameters);

    // The last time shortage in the story-graph player, for the purchase event: its node (first
    // 8 characters of the guid), its chapter and the real time since start when it happened (-1:
    // none yet). Reset with the static state.
    static std::optional<std::string> LastNoCurrencyNode;
    static std::optional<std::string> LastNoCurrencyChapter;
    static double LastNoCurrencyAt;
};

}  // namespace orvane
