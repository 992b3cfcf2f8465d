/*
 * Answers which personality trait leads by comparing three script variables, and offers the
 * answers to scripts as functions. Each question reads all three counts afresh through ReadTraits,
 * so nothing is cached and a changed variable shows in the next call.
 */
#include "story/PersonalityExpressionFunctions.h"

#include "platform/vn/Engine.h"
#include "platform/vn/ScriptFunctions.h"
#include "platform/vn/ScriptVariables.h"
#include "story/HistoryPathVariablesService.h"

namespace orvane {

namespace {

struct Traits {
    int friendly = 0;
    int rationality = 0;
    int linearity = 0;
};

Traits ReadTraits() {
    Traits traits;
    // Without the variables service all counts stay 0, which is a three-way tie, so every question
    // answers true.
    if (auto* variables = Engine::TryGetService<ScriptVariables>()) {
        traits.friendly = HistoryPathVariablesService::ReadCount(*variables, PersonalityExpressionFunctions::FRIENDLY);
        traits.rationality = HistoryPathVariablesService::ReadCount(*variables, PersonalityExpressionFunctions::RATIONALITY);
        traits.linearity = HistoryPathVariablesService::ReadCount(*variables, PersonalityExpressionFunctions::LINEARITY);
    }
    return traits;
}

}  // namespace

bool PersonalityExpressionFunctions::IsFriendly() {
    const Traits t = ReadTraits();
    // The comparison is >= so that a tie counts as leading: with friendly 3, rationality 3 and
    // linearity 1, IsFriendly and IsRationality are true and IsLinearity is false.
    return t.friendly >= t.rationality && t.friendly >= t.linearity;
}

bool PersonalityExpressionFunctions::IsRationality() {
    const Traits t = ReadTraits();
    return t.rationality >= t.friendly && t.rationality >= t.linearity;
}

bool PersonalityExpressionFunctions::IsLinearity() {
    const Traits t = ReadTraits();
    return t.linearity >= t.friendly && t.linearity >= t.rationality;
}

void PersonalityExpressionFunctions::Register(ScriptFunctions& functions) {
    functions.Register("IsFriendly", [] { return IsFriendly(); });
    functions.Register("IsRationality", [] { return IsRationality(); });
    functions.Register("IsLinearity", [] { return IsLinearity(); });
}

}  // namespace orvane
