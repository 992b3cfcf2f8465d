/*
 * Runs single event lines through NodeEventExecutor and checks every visible effect: the integer
 * preferences written, the stat grants announced and the warnings or errors logged. Stats and
 * flags share one preference store, so each case starts from an emptied store and also checks that
 * keys it did not expect stay absent. Further tests cover the romantic favourite derived from the
 * stored stats, and the rules for stat keys and event names.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "storygraph/ConditionalCommand.h"
#include "storygraph/EventsManager.h"
#include "storygraph/NodeEventExecutor.h"
#include "storygraph/StatsManager.h"
#include "storygraph/StoryGraphFixture.h"

namespace orvane {
namespace {

using Fixture = testing::StoryGraphFixture;
using Prefs = std::map<std::string, int>;

// One StatGranted notification. The defaulted equality lets whole vectors be compared, so number
// and order of the grants count as well as their contents.
struct Grant {
    StatType type;
    std::string character;
    int delta;
    int value;
    bool operator==(const Grant&) const = default;
};

struct EventCase {
    const char* line;
    Prefs before;            // integer preferences set first
    // Laid over `before` for the check, so a key listed in `before` alone must keep its value.
    Prefs after;             // integer preferences expected afterwards (stats and flags)
    std::vector<Grant> grants;
    const char* logLine;     // a warning or error expected, or null for none
};

TEST_F(Fixture, EventLines) {
    const EventCase cases[] = {
        {"Tovren_romantic_+2", {}, {{"Tovren_romanticstat", 2}}, {{StatType::Romantic, "Tovren", 2, 2}}, nullptr},
        {"Tovren_RomanticStat_+0", {{"Tovren_romanticstat", 4}}, {{"Tovren_romanticstat", 4}}, {}, nullptr},
        {"  miral_FRIENDSHIP_-3 ", {}, {{"miral_friendshipstat", -3}}, {{StatType::Friendship, "miral", -3, -3}}, nullptr},
        {"reputation_-1", {}, {{"reputationstat", -1}}, {{StatType::Reputation, "", -1, -1}}, nullptr},
        {"Tovren_reputation_+1", {}, {{"reputationstat", 1}}, {{StatType::Reputation, "Tovren", 1, 1}}, nullptr},
        {"romantic_+1", {}, {}, {}, "[Scenara] Stat command 'romantic_+1' is missing a character name."},
        {"Tovren_romantic_5", {}, {{"Tovren_romantic_5", 1}}, {}, nullptr},
        {"Tovren_romantic_+5x", {}, {}, {}, "[Scenara] Unrecognized node event: 'Tovren_romantic_+5x'"},
        {"flag_A", {}, {{"flag_A", 1}}, {}, nullptr},
        {"flag-A", {}, {}, {}, "[Scenara] Unrecognized node event: 'flag-A'"},
        // Sums saturate; a delta that does not fit an int is no stat command (and no flag).
        {"Daro_romantic_+5", {{"Daro_romanticstat", INT_MAX - 1}}, {{"Daro_romanticstat", INT_MAX}},
         {{StatType::Romantic, "Daro", 5, INT_MAX}}, nullptr},
        {"Daro_friendship_-9", {{"Daro_friendshipstat", INT_MIN + 2}}, {{"Daro_friendshipstat", INT_MIN}},
         {{StatType::Friendship, "Daro", -9, INT_MIN}}, nullptr},
        {"Daro_romantic_+99999999999", {}, {}, {}, "[Scenara] Unrecognized node event: 'Daro_romantic_+99999999999'"},
        // Conditionals: true and false actions, an empty false, nesting, a threshold too large.
        {">Tovren_romantic_3&met=notmet", {{"Tovren_romanticstat", 3}}, {{"met", 1}}, {}, nullptr},
        {">Tovren_romantic_3&met=notmet", {{"Tovren_romanticstat", 2}}, {{"notmet", 1}}, {}, nullptr},
        {"<Tovren_romantic_3&low", {{"Tovren_romanticstat", 4}}, {}, {}, nullptr},
        {">reputation_1&up=", {}, {}, {}, "[Scenara] Unrecognized node event: '>reputation_1&up='"},
        {">REPUTATIONSTAT_0&Miral_romantic_+1=x", {}, {{"Miral_romanticstat", 1}}, {{StatType::Romantic, "Miral", 1, 1}}, nullptr},
        {">reputation_5&a=>reputation_1&b=c", {{"reputationstat", 2}}, {{"b", 1}}, {}, nullptr},
        {">reputation_5&a=>reputation_1&b=c", {}, {{"c", 1}}, {}, nullptr},
        {">romantic_1&x=y", {}, {}, {}, "[Scenara] Condition '>romantic_1&x=y' is missing a character name."},
        {">reputation_99999999999&x=y", {}, {}, {}, "[Scenara] Unrecognized node event: '>reputation_99999999999&x=y'"},
        {">highromanticinterest_tovren&x=y", {{"Tovren_romanticstat", 2}}, {{"x", 1}}, {}, nullptr},
        {"HighRomanticInterest_Miral&x=y", {{"Tovren_romanticstat", 2}}, {{"y", 1}}, {}, nullptr},
        // A flag may not overwrite one of the game's keys.
        {"LastNodeIndex", {}, {}, {}, "[Scenara] The event 'LastNodeIndex' is one of the game's own keys; it is not set."},
        {"QA_Active", {}, {}, {}, "[Scenara] The event 'QA_Active' is one of the game's own keys; it is not set."},
        {"Zirk_romanticstat", {}, {}, {}, "[Scenara] The event 'Zirk_romanticstat' is one of the game's own keys; it is not set."},
    };
    // Preferences and log outlive a single case, so both are cleared first; a flag or warning left
    // by an earlier line would otherwise be taken for this one's.
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        log->Clear();
        for (const auto& [key, value] : c.before) PlayerPrefs::SetInt(key, value);
        std::vector<Grant> grants;
        // The callback writes into `grants` by reference. `grants` is declared first and is
        // therefore destroyed after the subscription.
        auto subscription = StatsManager::StatGranted().Subscribe(
            [&](StatType type, const std::string& character, int delta, int value) { grants.push_back({type, character, delta, value}); });

        NodeEventExecutor::Execute(c.line);

        // Overlay example: `before` {reputationstat: 2} with `after` {b: 1} expects both keys,
        // which proves that testing a condition leaves the stat it reads unchanged.
        Prefs expected = c.before;
        for (const auto& [key, value] : c.after) expected[key] = value;
        // The default INT_MIN + 1 is a value that no case expects, so a missing key cannot pass as
        // a match. Plain INT_MIN would not do, because the saturating friendship case ends on
        // exactly that value.
        for (const auto& [key, value] : expected) EXPECT_EQ(PlayerPrefs::GetInt(key, INT_MIN + 1), value) << c.line << ": " << key;
        // These keys must not exist at all unless expected, which catches a conditional that runs
        // the wrong branch or both. In ">reputation_5&a=>reputation_1&b=c" with a reputation of 2,
        // the outer test fails, the nested one passes, and only "b" may be set, not "a" or "c".
        for (const char* untouched : {"met", "notmet", "low", "x", "y", "a", "b", "c", "up", "LastNodeIndex", "QA_Active",
                                      "Zirk_romanticstat", "Tovren_romanticstat", "reputationstat"}) {
            if (!expected.count(untouched)) {
                EXPECT_FALSE(PlayerPrefs::HasKey(untouched)) << c.line << ": " << untouched;
            }
        }
        // A delta of +0 is expected to announce nothing, and a saturated sum announces the delta
        // asked for together with the clamped value: INT_MAX - 1 plus 5 reports 5 and INT_MAX.
        EXPECT_EQ(grants, c.grants) << c.line;
        if (c.logLine) {
            // Either level is accepted, so a case fixes the wording of the message but not its
            // severity.
            EXPECT_TRUE(log->Contains(LogLevel::Warning, c.logLine) || log->Contains(LogLevel::Error, c.logLine)) << c.line;
        } else {
            // A line that works must also be silent; a stray warning fails the case even when the
            // preferences are right.
            EXPECT_EQ(log->Count(LogLevel::Warning) + log->Count(LogLevel::Error), 0u) << c.line;
        }
    }
}

// The expected names fit a ranking by romantic minus friendship. Tovren at 5 - 1 = 4 loses to
// Miral at 5 - 0 = 5, a lead of 0 gives no favourite, and equal leads of 5 go to Tovren. The last
// case has a difference of 4294967295, which does not fit a 32-bit int, so the comparison has to
// be made in a wider type.
TEST_F(Fixture, TheRomanticFavourite) {
    struct Case {
        Prefs stats;
        const char* favourite;  // null for none
    } cases[] = {
        {{}, nullptr},
        {{{"Tovren_romanticstat", 3}, {"Tovren_friendshipstat", 3}}, nullptr},
        {{{"Tovren_romanticstat", 5}, {"Tovren_friendshipstat", 1}, {"Miral_romanticstat", 5}}, "Miral"},
        {{{"Tovren_romanticstat", 5}, {"Miral_romanticstat", 5}}, "Tovren"},
        {{{"Tovren_romanticstat", 2}, {"Kelvo_romanticstat", 7}}, "Kelvo"},
        {{{"Pelk_romanticstat", INT_MAX}, {"Pelk_friendshipstat", INT_MIN}}, "Pelk"},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        for (const auto& [key, value] : c.stats) PlayerPrefs::SetInt(key, value);
        auto favourite = ConditionalCommand::GetRomanticFavourite();
        if (c.favourite) {
            // ASSERT leaves the test here if there is no favourite, so the dereference below never
            // touches an empty result.
            ASSERT_TRUE(favourite);
            EXPECT_EQ(*favourite, c.favourite);
        } else {
            EXPECT_FALSE(favourite);
        }
    }
}

TEST_F(Fixture, StatKeysNeedACharacterWhereTheyAreKeptByCharacter) {
    // Reputation is kept once for the whole game, so a character passed with it is ignored. The
    // two stats kept by character throw on an empty name instead of building a key without an
    // owner.
    EXPECT_EQ(StatsManager::GetKey(StatType::Reputation, "Tovren"), "reputationstat");
    EXPECT_THROW(StatsManager::GetKey(StatType::Romantic, ""), std::invalid_argument);
    EXPECT_THROW(StatsManager::GetKey(StatType::Friendship, ""), std::invalid_argument);
    // The cast makes a value outside the enumeration, which must throw rather than yield some key.
    EXPECT_THROW(StatsManager::GetKey(static_cast<StatType>(7), "x"), std::out_of_range);
    // Blanks around a name are tolerated, but a digit may not come first and letters outside ASCII
    // are refused.
    EXPECT_TRUE(EventsManager::IsValidEventName("  _a1 "));
    EXPECT_FALSE(EventsManager::IsValidEventName("1a"));
    EXPECT_FALSE(EventsManager::IsValidEventName("flagé"));
}

}  // namespace
}  // namespace orvane
