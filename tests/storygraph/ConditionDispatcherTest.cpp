#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/PlayerPrefs.h"
#include "storygraph/DisplayBase.h"
#include "storygraph/StoryGraphFixture.h"

namespace orvane {
namespace {

using Fixture = testing::StoryGraphFixture;

struct ConditionCase {
    const char* condition;
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    bool met;
};

TEST_F(Fixture, ConditionsByDispatcherRule) {
    const ConditionCase cases[] = {
        // empty
        {"", {}, {}, true},
        // stat conditions, with and without operator, blanks around
        {"  reputation_3 ", {{"reputationstat", 3}}, {}, true},
        {"reputationstat_2", {{"reputationstat", 1}}, {}, false},
        {"<reputation_0", {{"reputationstat", -4}}, {}, true},
        {"<reputation_0", {{"reputationstat", 1}}, {}, false},
        {">Tovren_friendship_2", {{"Tovren_friendshipstat", 2}}, {}, true},
        {"highromanticinterest_MIRAL", {{"Miral_romanticstat", 1}}, {}, true},
        // a stat condition without its character does not evaluate and falls through to a flag
        {"romantic_1", {{"romantic_1", 1}}, {}, true},
        {"romantic_1", {}, {}, false},
        // tester overrides answer only while active, and only with a value
        {"NQlivewithTovren_choice", {{"QA_Active", 1}}, {{"QA_LivesWith", "Miral"}}, false},
        {"NQlivewithMiral_choice", {{"QA_Active", 1}}, {{"QA_LivesWith", "Miral"}}, true},
        {"savedVenrick", {{"QA_Active", 0}, {"savedVenrick", 1}}, {{"QA_Venrick", "jail"}}, true},
        {"savedVenrick", {{"QA_Active", 1}, {"savedVenrick", 1}}, {{"QA_Venrick", ""}}, true},
        {"savedVenrick", {{"QA_Active", 1}, {"savedVenrick", 1}}, {{"QA_Venrick", "jail"}}, false},
        // flags: any preference key of that name
        {" met_her ", {{"met_her", 1}}, {}, true},
        {"met_her", {}, {}, false},
        // dominant character: 1 without a path, or forced by the overrides
        {"nessakorr_char_1", {}, {}, true},
        {"Kind_NessaKorr_Char", {}, {}, true},
        {"rational_nessakorr_char", {}, {}, false},
        {"nessakorr_char_3", {{"QA_Active", 1}, {"QA_NessaKorrCharacter", 3}}, {}, true},
        {"nessakorr_char_4", {}, {}, false},
        // aliases of the script chapters' events need the story path, which is not there
        {"NQavoidPelk_choice", {}, {}, false},
        {"anything else", {}, {}, false},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        for (const auto& [key, value] : c.ints) PlayerPrefs::SetInt(key, value);
        for (const auto& [key, value] : c.strings) PlayerPrefs::SetString(key, value);
        EXPECT_EQ(DisplayBase::IsConditionMet(c.condition), c.met) << "'" << c.condition << "'";
    }
}

}  // namespace
}  // namespace orvane

#include <memory>
#include <vector>

#include "core/GameSlotsService.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineServices.h"
#include "platform/vn/EngineTestFixture.h"
#include "story/EventPoint.h"
#include "story/EventPointsService.h"
#include "story/EventPointsStorage.h"
#include "story/PathHistoryService.h"

namespace orvane {
namespace {

// The story path of the script chapters answers flags it holds, the aliases of earlier choices
// and the dominant character.
class PathConditionTest : public testing::EngineFixture {
protected:
    PathConditionTest() {
        PlayerPrefs::Reload();
        RegisterEngineServices(ContentRoot());
        Engine::AddService<GameSlotsService>();
        Engine::AddService<EventPointsService>();
        Engine::AddService<PathHistoryService, EventPointsService, GameSlotsService>();
        Run(Engine::InitializeAsync());
        std::vector<std::shared_ptr<EventPoint>> points;
        for (const char* name : {"Ch4ChoiceNQBlamePelkCharSymp", "Met_Venrick", "a_nqchar2", "b_nqchar2", "c_nqchar1", "d_nqchar3"}) {
            auto point = std::make_shared<EventPoint>();
            point->Name = name;
            points.push_back(point);
        }
        auto& service = Engine::GetService<EventPointsService>();
        service.LoadPointsStorage(std::make_shared<EventPointsStorage>(points));
        for (const char* name : {"Ch4ChoiceNQBlamePelkCharSymp", "Met_Venrick", "a_nqchar2", "b_nqchar2", "c_nqchar1", "d_nqchar3"}) {
            service.VisitPoint(name);
        }
    }
    ~PathConditionTest() override {
        Settle();
        Engine::Destroy();
    }
};

TEST_F(PathConditionTest, ThePathAnswersFlagsAliasesAndTheDominantCharacter) {
    const std::pair<const char*, bool> cases[] = {
        {"met_venrick", true},          {" MET_VENRICK ", true},  {"NQavoidPelk_choice", true},
        {"NQkeepscontactwithPelk_choice", false}, {"nessakorr_char_2", true}, {"rational_nessakorr_char", true},
        {"nessakorr_char_1", false},    {"nessakorr_char_3", false},
    };
    for (const auto& [condition, met] : cases) EXPECT_EQ(DisplayBase::IsConditionMet(condition), met) << condition;
}

}  // namespace
}  // namespace orvane
