/*
 * Turns game events into named SDK events. The typed Send methods and the free-form Event build a
 * parameter list and end in Log, the one place that touches the SDK and catches its exceptions.
 * String values pass through Clip on the way, except the minigame result. The LastNoCurrency
 * values are only stored and reset here; nothing in the sending path reads them.
 */
#include "core/SdkAnalyticSender.h"

#include <exception>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Utf8.h"
#include "platform/sdk/SdkHost.h"

namespace orvane {

std::optional<std::string> SdkAnalyticSender::LastNoCurrencyNode;
std::optional<std::string> SdkAnalyticSender::LastNoCurrencyChapter;
double SdkAnalyticSender::LastNoCurrencyAt = -1;

namespace {

// The constant exists for its initializer, which registers the reset at static initialization; the
// values must match the definitions above.
[[maybe_unused]] const bool registered = StaticState::OnReset([] {
    SdkAnalyticSender::LastNoCurrencyNode.reset();
    SdkAnalyticSender::LastNoCurrencyChapter.reset();
    SdkAnalyticSender::LastNoCurrencyAt = -1;
});

AnalyticsParameter Text(std::string name, std::string_view value) {
    return {std::move(name), SdkAnalyticSender::Clip(value)};
}

AnalyticsParameter Integer(std::string name, int64_t value) { return {std::move(name), value}; }

AnalyticsParameter ToParameter(const std::string& name, const AnalyticValue& value) {
    struct Visitor {
        const std::string& name;
        AnalyticsParameter operator()(std::monostate) const { return {name, std::string(SdkAnalyticSender::kEmptyText)}; }
        // A bool has its own overload so that a flag goes out as the integer 1 or 0.
        AnalyticsParameter operator()(bool flag) const { return Integer(name, flag ? 1 : 0); }
        AnalyticsParameter operator()(int64_t number) const { return Integer(name, number); }
        AnalyticsParameter operator()(double number) const { return {name, number}; }
        AnalyticsParameter operator()(const std::string& text) const { return Text(name, text); }
    };
    return std::visit(Visitor{name}, value.Value());
}

}  // namespace

void SdkAnalyticSender::SendProgressEvent(const std::string& chapter, int progress) {
    Log("chapter_progress", {Text("chapter", chapter), Integer("progress", progress)});
    // 0 sends chapter_progress and chapter_start, 50 only chapter_progress, 100 chapter_progress
    // and chapter_complete. No state is kept, so a repeated 0 sends chapter_start again.
    if (progress <= 0) Log("chapter_start", {Text("chapter", chapter)});
    if (progress >= 100) Log("chapter_complete", {Text("chapter", chapter)});
}

void SdkAnalyticSender::SendChoice(const std::string& chapter, const std::string& group, const std::string& choice) {
    Log("story_choice", {Text("chapter", chapter), Text("choice_group", group), Text("choice", choice)});
}

void SdkAnalyticSender::SendMinigameResult(const std::string& chapter, const std::string& minigame,
                                           MinigameResult result) {
    Log("minigame_result", {Text("chapter", chapter), Text("minigame", minigame), {"result", ToString(result)}});
}

void SdkAnalyticSender::SendLoadingScreen(const std::string& eventLoadingScreen) {
    Log("loading_screen", {Text("screen", eventLoadingScreen)});
}

void SdkAnalyticSender::SendOtherEvent(const std::string& chapter, const std::string& group, const std::string& value) {
    Log("story_event", {Text("chapter", chapter), Text("event_group", group), Text("value", value)});
}

void SdkAnalyticSender::Event(std::string_view name, const Pairs& pairs) {
    std::vector<AnalyticsParameter> parameters;
    parameters.reserve(pairs.size());
    for (const auto& [parameterName, value] : pairs) parameters.push_back(ToParameter(parameterName, value));
    Log(name, std::move(parameters));
}

// An emoji usually takes two units or more: 99 letters and a two-unit emoji make 101, so just the
// 99 letters remain.
std::string SdkAnalyticSender::Clip(std::string_view text) {
    if (text.empty()) return kEmptyText;
    // Cut on whole characters: half a surrogate pair or half a UTF-8 sequence is no text at all.
    return Utf8::CutToUtf16(text, kMaxTextUnits);
}

void SdkAnalyticSender::Log(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    try {
        // Fetched for each event, so an SDK set later is used from then on.
        const auto& sdk = SdkHost::Shared().analytics;
        // Thrown and caught here, so a missing SDK ends in the same warning as a failing one.
        if (!sdk) throw std::runtime_error("Analytics SDK is not available");
        sdk->LogEvent(name, std::move(parameters));
    } catch (const std::exception& error) {
        // The qualified name is needed: inside the class, Log means this method.
        orvane::Log::Warning("[Analytics] " + std::string(name) + ": " + error.what());
    } catch (...) {
        orvane::Log::Warning("[Analytics] " + std::string(name) + ": unknown error");
    }
}

}  // namespace orvane
