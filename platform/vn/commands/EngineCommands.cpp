/*
 * Binds each built-in alias to its command class and class name through CommandRegistry. The
 * registry calls it on first use and again on a reset; since adding an alias twice overwrites the
 * entry, a further call would put the built-in classes back in place of a game's.
 */
#include "platform/vn/commands/EngineCommands.h"

#include "platform/vn/commands/CommandRegistry.h"
#include "platform/vn/commands/FlowCommands.h"
#include "platform/vn/commands/PresentationCommands.h"
#include "platform/vn/commands/StateCommands.h"

namespace orvane {

void RegisterEngineCommands() {
    CommandRegistry::Register<BeginIfCommand>("if", "BeginIf");
    // BlockCommand::EnterNextBranch() tests script lines for this same "elseif" text, so the two
    // have to change together.
    CommandRegistry::Register<ElseIfCommand>("elseif", "ElseIf");
    CommandRegistry::Register<ElseCommand>("else", "Else");
    CommandRegistry::Register<EndIfCommand>("endif", "EndIf");
    CommandRegistry::Register<GotoCommand>("goto", "Goto");
    CommandRegistry::Register<GosubCommand>("gosub", "Gosub");
    CommandRegistry::Register<ReturnCommand>("return", "Return");
    CommandRegistry::Register<StopCommand>("stop", "Stop");
    CommandRegistry::Register<SetCustomVariableCommand>("set", "SetCustomVariable");
    CommandRegistry::Register<WaitCommand>("wait", "Wait");
    CommandRegistry::Register<PrintText>("print", "PrintText");
    CommandRegistry::Register<ModifyCharacter>("char", "ModifyCharacter");
    CommandRegistry::Register<ModifyBackground>("back", "ModifyBackground");
    CommandRegistry::Register<ShowActors>("show", "ShowActors");
    CommandRegistry::Register<HideActors>("hide", "HideActors");
    CommandRegistry::Register<AnimateActor>("animate", "AnimateActor");
    CommandRegistry::Register<AddChoice>("choice", "AddChoice");
    CommandRegistry::Register<SaveGame>("save", "SaveGame");
    CommandRegistry::Register<GoToTitle>("title", "GoToTitle");
}

}  // namespace orvane
