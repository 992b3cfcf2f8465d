/*
 * Runs the story-path commands by passing their parameters to services looked up at each
 * execution. The save, load and reset commands share FindPathService, which logs an error when the
 * service is absent; the command then completes without effect instead of throwing.
 */
#include "story/PathCommands.h"

#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/commands/CommandRegistry.h"
#include "story/EventPointsService.h"
#include "story/PathHistoryService.h"

namespace orvane {

namespace {

PathHistoryService* FindPathService() {
    auto* path = Engine::TryGetService<PathHistoryService>();
    if (!path) Log::Error("PathHistoryService not found");
    return path;
}

}  // namespace

Task<> EventPointCommand::ExecuteAsync(CancellationToken) {
    // Without the points service this command does nothing and logs nothing.
    if (auto* points = Engine::TryGetService<EventPointsService>()) points->VisitPoint(PointKey(EventPointName.Value()));
    co_return;
}

Task<> SavePathCommand::ExecuteAsync(CancellationToken) {
    if (auto* path = FindPathService()) path->SavePath(SaveName.Value());
    co_return;
}

Task<> LoadPathCommand::ExecuteAsync(CancellationToken) {
    if (auto* path = FindPathService()) path->LoadPath(SaveName.Value());
    co_return;
}

Task<> ResetPathCommand::ExecuteAsync(CancellationToken) {
    if (auto* path = FindPathService()) path->ResetPath();
    co_return;
}

// The first string is the name scripts write after the @, so changing it breaks scripts that use
// the command.
void RegisterPathCommands() {
    CommandRegistry::Register<EventPointCommand>("EventPoint", "EventPointCommand");
    CommandRegistry::Register<SavePathCommand>("SavePath", "SavePathCommand");
    CommandRegistry::Register<LoadPathCommand>("LoadPath", "LoadPathCommand");
    CommandRegistry::Register<ResetPathCommand>("ResetPath", "ResetPathCommand");
}

}  // namespace orvane
