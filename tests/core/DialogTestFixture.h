#pragma once
// A script engine over a content folder of the test's own: info windows, text records and
// scripts are written into it before the engine starts.
#include <filesystem>
#include <string>

#include "core/GenericWindowsManager.h"
#include "platform/engine/Resources.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/TextManager.h"
#include "platform/vn/UIManager.h"
#include "support/TempDir.h"

namespace orvane::dialogtest {

class DialogFixture : public testing::EngineFixture {
protected:
    DialogFixture() {
        Resources::SetRoot(content.Path());
        // Both locales are offered; "en" is the one selected at start.
        Write("text/en/GameMenu.json", "{}");
        Write("text/ru/GameMenu.json", "{}");
        Write("config/GenericWindowsConfiguration.json", R"({"Loader": {"PathPrefix": "GenericWindows"}})");
    }

    void Write(const std::string& path, const std::string& text) { WriteFile(content.Path() / path, text); }
    void WriteScript(const std::string& name, const std::string& text) { Write("scripts/" + name + ".script", text); }

    // The player, the UI manager and the window service over this content.
    void StartEngine(bool withWindowService = true) {
        const std::filesystem::path root = content.Path();
        Engine::AddBuiltInService<ScriptPlayer>([root](ServiceLocator& services) {
            return std::make_unique<ScriptPlayer>(services.Get<ScriptVariables>(), services.TryGet<StateManager>(),
                                                  services.TryGet<TextManager>(), root);
        });
        Engine::AddBuiltInService<UIManager>();
        if (withWindowService) Engine::AddService<GenericWindowsManager, LocalizationManager>();
        Run(Engine::InitializeAsync());
    }

    void SelectLocale(const std::string& locale) {
        Run(Engine::GetService<LocalizationManager>().SelectLocaleAsync(locale));
    }

    UIManager& Ui() { return Engine::GetService<UIManager>(); }

    testing::TempDir content;
};

}  // namespace orvane::dialogtest
