/*
 * Ignores both arguments and finishes without awaiting anything or keeping state.
 */
#include "wardrobe/diary/DiaryQuestionnaireGate.h"

namespace orvane {

Task<> DiaryQuestionnaireGate::TryShowAsync(std::string, std::string) { co_return; }

}  // namespace orvane
