#pragma once
// `@window Name`: shows the named info window and holds the script until the player closes it.
// Only a literal name counts: without a name, or with one built from an expression, the command
// does nothing and the script goes on at once.
#include <memory>

#include "platform/vn/commands/Command.h"

namespace orvane {

class GenericWindowInfo;

class WindowCommand : public Command {
public:
    StringParameter InfoName{*this, "InfoName", "", Nameless};

    // Loads a literal name's content ahead of play.
    Task<> PreloadResourcesAsync() override;
    // The manager keeps what it loaded until it is destroyed.
    void ReleaseResources() override {}
    Task<> ExecuteAsync(CancellationToken token) override;

private:
    bool HasLiteralName() const { return InfoName.HasValue() && !InfoName.IsDynamic(); }

    std::shared_ptr<const GenericWindowInfo> resource_;
};

}  // namespace orvane
