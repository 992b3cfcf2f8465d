/*
 * Swaps the spirit-name tokens of a text for a name that is looked up at that moment and escaped
 * before it goes in. Resolve looks the name up only when a token is present, so plain texts cost
 * no preference or variable reads. Without a name the tokens simply vanish from the text.
 */
#include "storygraph/StoryTokens.h"

#include "platform/engine/PlayerPrefs.h"
#include "platform/vn/Engine.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/TextManager.h"
#include "storygraph/TextTrim.h"

namespace orvane {

namespace {
// A zero-width space after '<' keeps the character visible while no tag name can follow it.
constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

// The search goes on behind the inserted value, so a value that itself holds the token cannot make
// this loop run forever.
void ReplaceAll(std::string& text, std::string_view token, std::string_view value) {
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
}
}  // namespace

std::string StoryTokens::GetSpiritName() {
    try {
        std::string name = PlayerPrefs::GetString(SpiritNameKey);
        if (!IsBlankText(name)) return name;
        auto* variables = Engine::TryGetService<ScriptVariables>();
        if (!variables) return {};
        const auto* value = variables->Find("g_HelperName");
        if (!value) return {};
        std::string raw = variables->GetText("g_HelperName");
        if (IsBlankText(raw)) return {};
        if (raw.starts_with("T_")) {
            if (auto* texts = Engine::TryGetService<TextManager>()) {
                auto record = texts->TryGetText("Script", raw);
                if (record && !record->empty()) return *record;
            }
        }
        // A "T_" value without a text record, or with an empty one, is shown as it stands.
        return raw;
    } catch (...) {
        return {};
    }
}

std::string StoryTokens::EscapeMarkup(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // "<b>" becomes '<', the zero-width space, then "b>".
        escaped += c;
        if (c == '<') escaped += kZeroWidthSpace;
    }
    return escaped;
}

std::string StoryTokens::Resolve(std::string_view text) {
    std::string resolved(text);
    if (resolved.empty()) return resolved;
    const bool hasToken = resolved.find(Token) != std::string::npos || resolved.find(FullWidthToken) != std::string::npos;
    if (!hasToken) return resolved;
    const std::string name = EscapeMarkup(GetSpiritName());
    ReplaceAll(resolved, Token, name);
    ReplaceAll(resolved, FullWidthToken, name);
    return resolved;
}

}  // namespace orvane
