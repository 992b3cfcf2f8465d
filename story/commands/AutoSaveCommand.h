#pragma once
// `@autosave true` / `@autosave false`: switches the chapter's saves on or off. A bare `@autosave`
// switches them off. While off, every chapter save does nothing, `@save` included.
#include "platform/vn/commands/Command.h"

namespace orvane {

class AutoSaveCommand : public Command {
public:
    BooleanParameter IsSave{*this, "isSave", "", Nameless};
    Task<> ExecuteAsync(CancellationToken token) override;
};

}  // namespace orvane
