#pragma once
// `@save name` saves the game under a name (the play resumes after this line); `@title` ends
// play and goes back to the title UI.
#include "platform/vn/commands/Command.h"

namespace orvane {

class SaveGame : public Command {
public:
    static constexpr const char* kDefaultSaveName = "QuickSave";
    StringParameter SaveName{*this, "SaveName", "", Nameless};
    // Only starts the save: the script goes on, and the save resumes after this line.
    bool WaitsByDefault() const override { return false; }
    Task<> ExecuteAsync(CancellationToken token) override;
};

class GoToTitle : public Command {
public:
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
