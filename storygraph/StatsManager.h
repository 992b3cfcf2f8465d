#pragma once
// The story-graph stat store: one player-preferences integer per stat, by character for the
// romantic and friendship stats ("Tovren_romanticstat"), one "reputationstat". Sums saturate at
// the int range. StatGranted follows every change that is not zero, after the write.
#include <string>
#include <string_view>

#include "platform/tasks/Event.h"
#include "story/StatType.h"

namespace orvane {

class StatsManager {
public:
    // Fails with std::invalid_argument for a romantic or friendship stat without a character,
    // std::out_of_range ("statType") for a value outside the enum.
    static std::string GetKey(StatType type, std::string_view character);
    static int GetStat(StatType type, std::string_view character = {});
    // Raises nothing; does not write the preferences file.
    static int SetStat(StatType type, int value, std::string_view character = {});
    static int AddStat(StatType type, int delta, std::string_view character = {});
    // Runs a stat command ("Tovren_romantic_+2"); false when the line is not one, or names no
    // character where one is needed, or its number does not fit an int.
    static bool TryApplyCommand(std::string_view command, int& newValue);

    // type, character as written in the command, delta, new value.
    static Event<StatType, const std::string&, int, int>& StatGranted();
};

}  // namespace orvane
