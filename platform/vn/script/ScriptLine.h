#pragma once
// One playable line of a parsed script. Blank lines, comments and lines with errors are not kept.
// Views point into the owning Script, which must outlive the line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/vn/script/ScriptArgument.h"
#include "platform/vn/script/ScriptTextPart.h"

namespace orvane {

enum class ScriptLineKind : uint8_t { Label, Command, Print };

struct ScriptParameter {
    std::string_view name;
    ScriptArgument value;
};

// Where the block lines `@if` / `@elseif` / `@else` / `@endif` lead, as indexes into the lines.
// `next`: for `@if` and `@elseif` the next `@elseif`, `@else` or `@endif` of the same block (where
// to go when the condition is false); for `@else` its `@endif`. `end`: the block's `@endif`, where
// a branch that ran goes when it reaches the next branch. A block left open at the end of the
// script leads to the line count. Other lines and `@endif` itself have no jumps.
struct ScriptBlockJump {
    static constexpr size_t None = SIZE_MAX;
    size_t next = None;
    size_t end = None;
};

struct ScriptLine {
    ScriptLineKind kind = ScriptLineKind::Print;
    int number = 0;           // 1-based line in the file
    std::string_view source;  // the line as written, without its line break

    std::string_view label;  // Label: the name after `#`

    std::string_view alias;                       // Command: the word after `@`
    std::optional<ScriptArgument> nameless;       // Command: the value right after the alias
    std::span<const ScriptParameter> parameters;  // Command: `name:value` in written order
    ScriptBlockJump jump;                         // Command: block lines only

    std::string_view author;               // Print: empty for narration
    std::span<const ScriptTextPart> text;  // Print: text with interpolations

    std::string_view localizationId;  // Print and Command: the trailing `#id`, without the `#`

    bool IsCommand(std::string_view name) const { return kind == ScriptLineKind::Command && alias == name; }
    const ScriptArgument* FindParameter(std::string_view name) const;
};

}  // namespace orvane
