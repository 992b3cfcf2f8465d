#pragma once
// The game in an SDL window: 540 x 960 by default, resizable, the reference fitted into it. Each
// frame reads the input, runs one frame of the game on the steady clock, plays the new sounds
// and draws through the FrameRenderer, at the display's refresh rate.
//
// Input: a click is a tap on the topmost interactable widget drawn there, else a tap on the
// world (which goes on reading); a drag moves a slider, swipes a list or scrolls a column (also
// when it begins on a card in it), and the wheel scrolls the column under the pointer; Space or Enter goes
// on, 1 to 9 pick a choice, Escape goes back (PlayerActions). Typed text goes to the tapped
// input field. The close button asks the game to quit through its quit path.
#include <memory>

#include "app/desktop/AudioPlayer.h"
#include "app/desktop/FrameRenderer.h"
#include "platform/engine/Vector2.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace orvane {

class GameHost;

class DesktopWindow {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr const char* kTitle = "Orvane";

    // Whether a window can open here: a display is named and SDL's video starts on it.
    static bool HasDisplay();
    // Null, with the reason logged, when the window cannot open.
    static std::unique_ptr<DesktopWindow> Open(GameHost& host, int width = kDefaultWidth, int height = kDefaultHeight);
    ~DesktopWindow();

    // One frame: input, the game's frame, sound, drawing. False once the game is quitting.
    bool RunFrame();
    // Frames until the game quits.
    void Run();

    FrameRenderer& Frame() { return *frame_; }
    // A point of the reference in window coordinates, for sending clicks.
    Vector2 ToWindow(Vector2 reference) const;
    int64_t FramesDrawn() const { return framesDrawn_; }

private:
    DesktopWindow(GameHost& host, SDL_Window* window, SDL_Renderer* renderer);
    void Handle(const SDL_Event& event);
    Vector2 ToReference(int x, int y) const;
    void Tap(Vector2 point);
    void Pace();

    GameHost& host_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<FrameRenderer> frame_;
    std::unique_ptr<AudioPlayer> audio_;
    bool pressed_ = false;
    bool dragging_ = false;
    Vector2 pressAt_;
    Vector2 pointerAt_{-1, -1};
    HitTarget dragCopy_;  // what the press began on, kept while it drags
    int64_t framesDrawn_ = 0;
    int64_t lastFrameNs_ = 0;
    int64_t frameNs_ = 16'666'667;
};

}  // namespace orvane
