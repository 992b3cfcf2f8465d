#pragma once
// The component of the start-up scene "Bootstrap". When it starts it runs the start-up as one
// flow: the buy popups and the analytics check, the logo, the patch with the event points, the
// engine (lengthened by one-frame tasks in the fake-loading mode), the first chapter or the main
// menu, the test-build flag, and the interface language once per installation. When the scene
// is entered again with the engine already up, it only brings the main menu back.
//
// Unlike a start-up that stops at its first failure, every step that fails is logged and the
// flow goes on, so the player never faces a blank screen. Only a first chapter that cannot be
// opened ends the start-up with a failure, since then there is nothing to show at all.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/Event.h"
#include "platform/tasks/Task.h"
#include "story/Patch.h"

namespace orvane {

class Bootstrap final : public Component {
public:
    static constexpr const char* kSceneName = "Bootstrap";
    static constexpr double kAnalyticsTimeoutSeconds = 5.0;

    // Raised when a run of the sequence has finished (fresh start or re-entry).
    static Event<>& SequenceFinished();
    static bool HasFinishedOnce();
    // Why the fresh start has nothing to show (no chapters, a first chapter that cannot be
    // started); empty when it reached a screen.
    static const std::string& Failure();

    // The boot camera's object, destroyed once the logo is over.
    void SetCamera(GameObject* camera) { camera_ = camera ? Ref<GameObject>(*camera) : Ref<GameObject>(); }

protected:
    void Start() override;

private:
    Task<> RunAsync();
    Task<> FreshStartAsync();
    Task<> ReEnterAsync();
    Task<> CheckAnalyticsAsync();
    Task<> ShowLogoAsync();
    void LoadPatch();
    void AddInitializationTasks();
    static Task<> OpenFirstChapterOrMenuAsync();
    static void PublishTestBuildFlag();
    static Task<> SetUpLanguageOnceAsync();
    void DestroyCamera();
    static Task<> RestoreVariablesAndShowMenuAsync();

    Ref<GameObject> camera_;
    std::shared_ptr<Patch> patch_ = std::make_shared<Patch>();
};

// Registers the start-up scene with its component and camera.
void RegisterBootstrapScene();

}  // namespace orvane
