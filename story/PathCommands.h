#pragma once
// Story-path commands: `@EventPoint name` visits a point, `@SavePath name` and `@LoadPath name`
// keep and bring back named copies of the path, `@ResetPath` empties it.
#include "platform/vn/commands/Command.h"

namespace orvane {

// Fails when no point has the name.
class EventPointCommand : public Command {
public:
    StringParameter EventPointName{*this, "EventPointName", "", NamelessRequired};
    Task<> ExecuteAsync(CancellationToken token) override;
};

class SavePathCommand : public Command {
public:
    StringParameter SaveName{*this, "SaveName", "", NamelessRequired};
    Task<> ExecuteAsync(CancellationToken token) override;
};

// The variables are replayed from the loaded path.
class LoadPathCommand : public Command {
public:
    StringParameter SaveName{*this, "SaveName", "", NamelessRequired};
    Task<> ExecuteAsync(CancellationToken token) override;
};

// Changes no variable.
class ResetPathCommand : public Command {
public:
    Task<> ExecuteAsync(CancellationToken token) override;
};

void RegisterPathCommands();

}  // namespace orvane
