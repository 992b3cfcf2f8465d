#pragma once
// A parsed script. It owns its source text and everything the lines point into, so copies are
// cheap and share one immutable body.
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/vn/script/ScriptLine.h"
#include "platform/vn/script/ScriptParseError.h"

namespace orvane {

struct ScriptData;

class Script {
public:
    Script();  // empty, without a name

    const std::string& Name() const;
    std::string_view Source() const;
    std::span<const ScriptLine> Lines() const;

    // Label name -> index of its label line in Lines().
    const std::unordered_map<std::string_view, size_t>& Labels() const;
    std::optional<size_t> FindLabel(std::string_view label) const;

    const std::vector<ScriptParseError>& Errors() const;  // ordered by line and column
    bool HasErrors() const { return !Errors().empty(); }

private:
    friend class ScriptParser;
    explicit Script(std::shared_ptr<const ScriptData> data);

    std::shared_ptr<const ScriptData> data_;
};

}  // namespace orvane
