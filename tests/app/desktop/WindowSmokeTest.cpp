// The real window on a virtual display of its own: the game starts and draws for a few hundred
// frames, a click goes on reading, Escape opens the game menu, a click on its button goes back to
// the main menu, and the close button quits through the game's quit path.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/desktop/DesktopWindow.h"
#include "app/game/GameHost.h"
#include "core/GameMenuUI.h"
#include "platform/engine/Application.h"
#include "platform/ui/Button.h"
#include "platform/vn/Engine.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/TextPrinterManager.h"
#include "story/ChapterStateService.h"
#include "story/MainMenuUI.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
// The display's GL driver keeps some memory to the end; held loaded, its leaks keep its name, so
// the suppression file can name it (tests/support/lsan-suppressions.txt).
constexpr const char* kSoftwareGl = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";

// An Xvfb server on a display number it picks itself, stopped with the test.
class VirtualDisplay {
public:
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool Start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execl(kXvfb, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "600x1000x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        while (poll(&wait, 1, 10000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) return false;
        name_ = ":" + number;
        return true;
    }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// A press, a move or a release of the left button at a point of the window.
void PushMouse(Uint32 type, Vector2 at) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = static_cast<Sint32>(at.x);
        event.motion.y = static_cast<Sint32>(at.y);
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<Sint32>(at.x);
        event.button.y = static_cast<Sint32>(at.y);
    }
    SDL_PushEvent(&event);
}

void PushClick(Vector2 at) {
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    PushMouse(SDL_MOUSEBUTTONUP, at);
}

void PushWheel(float notchesAway) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = static_cast<Sint32>(notchesAway);
    event.wheel.preciseY = notchesAway;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

TEST(WindowSmokeTest, TheWindowPlaysTakesClicksAndQuitsThroughTheQuitPath) {
    if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps adds it)";
    VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    setenv("DISPLAY", display.Name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // nothing plays in tests
    if (std::filesystem::exists(kSoftwareGl)) dlopen(kSoftwareGl, RTLD_LAZY | RTLD_NODELETE);
    ASSERT_TRUE(DesktopWindow::HasDisplay());

    testing::TempDir dir;
    GameOptions options;
    options.dataFolder = dir / "data";
    options.contentFolder = ORVANE_CONTENT_DIR;
    options.seed = 1;
    options.offline = true;  // the loading quotes are not downloaded in a test
    GameHost host(options);
    auto window = DesktopWindow::Open(host);
    ASSERT_NE(window, nullptr);
    auto start = host.StartAsync();
    auto runFrames = [&](int frames, const std::function<bool()>& until) {
        for (int i = 0; i < frames; ++i) {
            if (until()) return true;
            if (!window->RunFrame()) return false;
        }
        return until();
    };

    ASSERT_TRUE(runFrames(600, [&] { return start.IsCompleted(); }));
    start.Result();
    auto& printer = Engine::GetService<TextPrinterManager>().DefaultPrinter();
    ASSERT_TRUE(runFrames(600, [&] { return !printer.Text().empty() && !printer.IsRevealing(); }));
    const std::string firstLine = printer.Text();

    // A click on the stage, away from every widget, goes on reading.
    PushClick(window->ToWindow({540, 200}));
    EXPECT_TRUE(runFrames(300, [&] { return printer.Text() != firstLine; }));

    // More chapters than the list's view holds.
    auto& states = Engine::GetService<ChapterStateService>();
    ASSERT_TRUE(states.UnlockUpToChapter("CH2"));
    states.SellChapter(*states.FindChapter("CH2")).Forget();
    auto& ui = Engine::GetService<UIManager>();
    PushKey(SDLK_ESCAPE);
    auto* menu = ui.GetUI<GameMenuUI>();
    ASSERT_TRUE(runFrames(60, [&] { return menu->IsVisible(); }));
    runFrames(30, [] { return false; });  // the menu's fade, drawn

    // The wheel over the chapter list scrolls it; a drag that begins on a card pulls it back
    // and taps nothing.
    const Widget* list = menu->Root().Find("ChapterListUI/_container");
    ASSERT_NE(list, nullptr);
    const Box* listBox = window->Frame().BoxOf(*list);
    ASSERT_NE(listBox, nullptr);
    const Vector2 over = listBox->Centre();
    const auto shown = ui.GetVisibleUIs();
    PushMouse(SDL_MOUSEMOTION, window->ToWindow(over));
    PushWheel(-1);
    EXPECT_TRUE(runFrames(10, [&] { return window->Frame().ScrollOffset(*list) == 120; }));
    PushMouse(SDL_MOUSEBUTTONDOWN, window->ToWindow(over));
    PushMouse(SDL_MOUSEMOTION, window->ToWindow({over.x, over.y + 100}));
    PushMouse(SDL_MOUSEMOTION, window->ToWindow({over.x, over.y + 400}));
    PushMouse(SDL_MOUSEBUTTONUP, window->ToWindow({over.x, over.y + 400}));
    EXPECT_TRUE(runFrames(10, [&] { return window->Frame().ScrollOffset(*list) == 0; }));
    runFrames(10, [] { return false; });
    EXPECT_EQ(ui.GetVisibleUIs(), shown);  // no card's dialog opened
    const Box* back = window->Frame().BoxOf(*menu->Root().Find<Button>("MainMenu"));
    ASSERT_NE(back, nullptr);
    PushClick(window->ToWindow(back->Centre()));
    EXPECT_TRUE(runFrames(120, [&] { return ui.GetUI<MainMenuUI>()->IsVisible() && !menu->IsVisible(); }));
    EXPECT_GE(window->FramesDrawn(), 200);

    bool quitting = false;
    auto heard = Application::Quitting().Subscribe([&] { quitting = true; });
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    EXPECT_FALSE(window->RunFrame());
    EXPECT_TRUE(quitting);
    EXPECT_TRUE(Application::IsQuitting());
    host.Shutdown();
    window.reset();
    EXPECT_FALSE(std::filesystem::is_empty(dir / "data"));
}

}  // namespace
}  // namespace orvane
