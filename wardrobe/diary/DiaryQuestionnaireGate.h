#pragma once
// The diary questionnaire's gate before a main chapter. The questionnaire is switched off in this
// build: the gate completes at once and shows nothing.
#include <string>

#include "platform/tasks/Task.h"

namespace orvane {

class DiaryQuestionnaireGate {
public:
    static Task<> TryShowAsync(std::string chapterID, std::string locale);
    // True only while the questionnaire is on screen; it never is.
    static bool IsShowing() { return false; }
};

}  // namespace orvane
