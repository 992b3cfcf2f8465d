#pragma once
// Script functions on the three personality traits: which one leads. Ties make more than one
// true; a trait variable that is absent or not an integer counts as 0.
namespace orvane {

class ScriptFunctions;

class PersonalityExpressionFunctions {
public:
    static constexpr const char* FRIENDLY = "g_Friendly";
    static constexpr const char* RATIONALITY = "g_Rationality";
    static constexpr const char* LINEARITY = "g_Linearity";

    static bool IsFriendly();
    static bool IsRationality();
    static bool IsLinearity();

    static void Register(ScriptFunctions& functions);
};

}  // namespace orvane
