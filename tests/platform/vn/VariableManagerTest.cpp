/*
 * Checks ScriptVariables, the named values that scripts read and write. The name alone decides
 * whether a variable is global or local, and resetting, saving and loading work on the two parts
 * separately. Reads are lenient and give defaults, while loads skip and log entries that do not
 * belong. Each real change raises an event with the variable's name, which several tests collect
 * in a list to check both what is reported and what is not.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/vn/ScriptVariables.h"

namespace orvane {
namespace {

TEST(VariableManagerTest, GlobalPrefixIgnoresCaseOfThePrefixOnly) {
    struct Case {
        const char* name;
        bool global;
    };
    // Both characters must open the name: "g_" alone is enough, while "gX" lacks the underscore
    // and "ag_x" has the prefix too late.
    const std::vector<Case> cases = {
        {"g_TovrenRelationship", true}, {"G_TestBuild", true}, {"g_", true},
        {"g", false},                   {"gX", false},         {"_g_x", false},
        {"Score", false},               {"", false},           {"ag_x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ScriptVariables::IsGlobal(c.name), c.global) << c.name;
}

TEST(VariableManagerTest, TypedReadsOfAbsentOrMismatchedVariablesGiveDefaults) {
    ScriptVariables variables;
    variables.Set("i", 5);
    variables.Set("f", 2.75);
    variables.Set("b", true);
    variables.Set("t", "5");
    struct Case {
        const char* name;
        int asInt;
        double asFloat;
        bool asBool;
        std::string asText;
    };
    // Typed reads do not convert, with two exceptions: an int can be read as a float, and anything
    // can be read as text. So 2.75 read as an int gives 0 and not 2, and the text "5" gives 0 as
    // well.
    const std::vector<Case> cases = {
        {"i", 5, 5.0, false, "5"},
        {"f", 0, 2.75, false, "2.75"},
        {"b", 0, 0.0, true, "true"},
        {"t", 0, 0.0, false, "5"},
        {"absent", 0, 0.0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(variables.GetInt(c.name), c.asInt);
        EXPECT_DOUBLE_EQ(variables.GetFloat(c.name), c.asFloat);
        EXPECT_EQ(variables.GetBool(c.name), c.asBool);
        EXPECT_EQ(variables.GetText(c.name), c.asText);
    }
    // The ways to ask for an absent variable differ: the typed reads above give a default, TryGet
    // gives nothing, and Get throws.
    EXPECT_FALSE(variables.Exists("absent"));
    EXPECT_FALSE(variables.TryGet("absent").has_value());
    EXPECT_THROW(variables.Get("absent"), std::out_of_range);
    EXPECT_EQ(variables.TryGet("f"), ScriptValue(2.75));
}

TEST(VariableManagerTest, NamesAreCaseSensitiveAndGlobalAndLocalAreKeptApart) {
    ScriptVariables variables;
    // All three g names are global, because the prefix ignores case, yet they remain three
    // variables, because the full name does not.
    variables.Set("g_Count", 1);
    variables.Set("G_Count", 2);
    variables.Set("g_count", 3);
    variables.Set("Count", 4);
    EXPECT_EQ(variables.GetInt("g_Count"), 1);
    EXPECT_EQ(variables.GetInt("G_Count"), 2);
    EXPECT_EQ(variables.GetInt("g_count"), 3);

    // Only "Count" lacks the prefix, so it is the only one to go.
    variables.ResetLocal();
    EXPECT_FALSE(variables.Exists("Count"));
    EXPECT_EQ(variables.GetInt("G_Count"), 2);
    variables.ResetService();  // the game-state reset keeps globals as well
    EXPECT_TRUE(variables.Exists("g_Count"));
    variables.ResetAll();
    EXPECT_FALSE(variables.Exists("g_Count"));
}

TEST(VariableManagerTest, RemovingAVariableTellsWhetherItWasThere) {
    ScriptVariables variables;
    variables.Set("g_Count", 1);
    variables.Set("Count", 2);
    std::vector<std::string> changed;
    // Subscribed after the two sets, so the list holds nothing but what the removals report.
    auto listening = variables.VariableChangedEvent().Subscribe([&](const std::string& name) { changed.push_back(name); });

    EXPECT_TRUE(variables.Remove("g_Count"));
    EXPECT_FALSE(variables.Remove("g_Count"));
    // Differs from the removed name only in case, and was never set.
    EXPECT_FALSE(variables.Remove("g_count"));
    EXPECT_TRUE(variables.Remove("Count"));
    EXPECT_FALSE(variables.Exists("g_Count"));
    EXPECT_FALSE(variables.Exists("Count"));
    // Two entries for four calls: a removal that finds nothing raises no event.
    EXPECT_EQ(changed, (std::vector<std::string>{"g_Count", "Count"}));
}

TEST(VariableManagerTest, SaveAndLoadEachPartSeparatelyKeepingTypes) {
    ScriptVariables source;
    source.Set("g_HelperName", "Mira");
    source.Set("G_TestBuild", true);
    source.Set("g_Friendly", 3);
    source.Set("Score", 1.5);
    source.Set("Seen", "2");  // explicit text stays text

    // Through text, as a store would keep them.
    auto global = nlohmann::json::parse(source.SaveGlobal().dump());
    auto local = nlohmann::json::parse(source.SaveLocal().dump());
    // Counts g_HelperName, G_TestBuild and g_Friendly; Score and Seen make up the two local ones.
    EXPECT_EQ(global.size(), 3u);
    EXPECT_EQ(local.size(), 2u);

    ScriptVariables target;
    // One leftover in each part, to see which of them each load clears away.
    target.Set("g_Old", 1);
    target.Set("Old", 1);
    target.LoadGlobal(global);
    EXPECT_FALSE(target.Exists("g_Old"));  // the loaded part replaces the old one
    EXPECT_TRUE(target.Exists("Old"));     // and leaves the other part alone
    target.LoadLocal(local);
    EXPECT_FALSE(target.Exists("Old"));
    for (const char* name : {"g_HelperName", "G_TestBuild", "g_Friendly", "Score", "Seen"}) {
        // The comparison includes the type, so a "2" that came back as a number would fail here.
        EXPECT_EQ(target.TryGet(name), source.TryGet(name)) << name;
    }
}

TEST(VariableManagerTest, LoadSkipsEntriesThatDoNotBelongAndIgnoresNonObjects) {
    ScriptVariables variables;
    ScopedLogCapture capture;
    // One good entry among three that must be skipped: a global name in the local part, a null,
    // and an entry without a name. The bad ones do not stop the good one from loading.
    variables.LoadLocal(nlohmann::json{{"Score", 2}, {"g_Sneaky", 1}, {"Bad", nullptr}, {"", 1}});
    EXPECT_EQ(variables.GetInt("Score"), 2);
    EXPECT_FALSE(variables.Exists("g_Sneaky"));
    EXPECT_FALSE(variables.Exists("Bad"));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning,
                                  "Script variable 'g_Sneaky' is not a game variable; skipped"));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning,
                                  "Script variable 'Bad' holds no script value; skipped"));

    variables.LoadLocal(nlohmann::json::array());
    // Unlike an object, which replaces the part, a record of the wrong shape leaves the variables
    // as they were.
    EXPECT_EQ(variables.GetInt("Score"), 2);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning,
                                  "The game script variables record is not an object"));
}

TEST(VariableManagerTest, ChangedEventNamesEachRealChange) {
    ScriptVariables variables;
    std::vector<std::string> changed;
    auto subscription = variables.VariableChangedEvent().Subscribe(
        [&](const std::string& name) { changed.push_back(name); });

    variables.Set("a", 1);
    variables.Set("a", 1);    // same value: no event
    variables.Set("a", 1.0);  // same number, other type: a change
    variables.Set("g_b", "x");
    // Four sets give three events, with "a" named twice: once when it was made and once when its
    // type changed.
    EXPECT_EQ(changed, (std::vector<std::string>{"a", "a", "g_b"}));

    changed.clear();
    variables.LoadGlobal(nlohmann::json{{"g_b", "x"}, {"g_c", 1}});  // g_b unchanged
    variables.ResetLocal();
    // The load reports only g_c, and the local reset then reports a. The globals are not part of
    // that reset and raise nothing.
    EXPECT_EQ(changed, (std::vector<std::string>{"g_c", "a"}));

    ScopedLogCapture capture;
    changed.clear();
    variables.Set("", 1);
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "A script variable needs a name"));
}

}  // namespace
}  // namespace orvane
