#include "platform/vn/commands/EngineCommands.h"

#include "platform/vn/commands/CommandRegistry.h"
#include "platform/vn/commands/FlowCommands.h"

namespace orvane {

void RegisterEngineCommands() {
    CommandRegistry::Register<BeginIfCommand>("if", "BeginIf");
    CommandRegistry::Register<ElseIfCommand>("elseif", "ElseIf");
    CommandRegistry::Register<ElseCommand>("else", "Else");
    CommandRegistry::Register<EndIfCommand>("endif", "EndIf");
    CommandRegistry::Register<GotoCommand>("goto", "Goto");
    CommandRegistry::Register<GosubCommand>("gosub", "Gosub");
    CommandRegistry::Register<ReturnCommand>("return", "Return");
    CommandRegistry::Register<StopCommand>("stop", "Stop");
    CommandRegistry::Register<SetCustomVariableCommand>("set", "SetCustomVariable");
    CommandRegistry::Register<WaitCommand>("wait", "Wait");
}

}  // namespace orvane
