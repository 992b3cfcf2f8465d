#include "story/MainMenuUI.h"

namespace orvane {

MainMenuUI::MainMenuUI(std::string name) : ManagedUI(std::move(name)) {}

}  // namespace orvane
