/*
 * Gives a command lookup over the parameters that registered themselves during construction, and a
 * link to its player and script position. Attach() has to come before execution, since Player()
 * throws without it and ReportError() prefixes its message with the attached spot.
 */
#include "platform/vn/commands/Command.h"

#include <stdexcept>

#include "platform/engine/Log.h"

namespace orvane {

std::string PlaybackSpot::ToString() const { return script + ":" + std::to_string(lineNumber); }

Command::Command() = default;

// The first pass covers every script name before any field name is tried, so a parameter's alias
// wins over an equal id declared earlier. Null when neither matches.
CommandParameter* Command::FindParameter(std::string_view scriptName) const {
    for (auto* parameter : parameters_) {
        if (parameter->ScriptName() == scriptName) return parameter;
    }
    // Field names work too, as a convenience for parameters that have an alias.
    for (auto* parameter : parameters_) {
        if (parameter->Id() == scriptName) return parameter;
    }
    return nullptr;
}

CommandParameter* Command::NamelessParameter() const {
    for (auto* parameter : parameters_) {
        if (parameter->IsNameless()) return parameter;
    }
    return nullptr;
}

void Command::ReportError(std::string_view message) const {
    Log::Error(spot_.ToString() + ": " + std::string(message));
}

void Command::Attach(ScriptPlayer* player, std::string alias, PlaybackSpot spot, std::string localizationId) {
    player_ = player;
    alias_ = std::move(alias);
    spot_ = std::move(spot);
    localizationId_ = std::move(localizationId);
}

ScriptPlayer& Command::Player() const {
    if (!player_) throw std::logic_error("The command '" + alias_ + "' is not attached to a script player");
    return *player_;
}

}  // namespace orvane
