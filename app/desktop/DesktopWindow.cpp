/*
 * Owns the SDL window and renderer and runs the game inside them. RunFrame passes the waiting
 * events to Handle, ticks the game loop, lets the audio catch up, then draws, presents and lets
 * Pace wait out the interval. Handle turns mouse positions into reference points and looks them up
 * in the hit list left by the last Draw, so input answers the picture on the screen. A press, its
 * moves and its release are tied together by pressed_, dragging_, pressAt_ and dragCopy_.
 */
#include "app/desktop/DesktopWindow.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/desktop/PlayerActions.h"
#include "app/desktop/SdlLibraries.h"
#include "app/game/GameHost.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/ui/InputField.h"
#include "platform/vn/Engine.h"
#include "platform/vn/actors/AudioManager.h"

namespace orvane {

namespace {

constexpr float kDragDistance = 24;  // reference pixels a press moves before it is a drag
constexpr float kWheelStep = 120;    // reference pixels a wheel notch scrolls
constexpr const char* kTapSound = "audio/Tap";

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A variable that is set but empty counts as unset.
bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

bool DesktopWindow::HasDisplay() {
    if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY")) return false;
    if (!SdlLibraries::Start() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Each window holds the video subsystem while it is open; nothing else keeps the display.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(GameHost& host, int width, int height) {
    // The order matters: no SDL function is called unless SdlLibraries::Start has succeeded.
    if (!SdlLibraries::Start() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No window: ") + SDL_GetError());
        return nullptr;
    }
    // The high-density flag lets the renderer have more pixels than the window has coordinates,
    // which is why ToReference and ToWindow scale between the two.
    SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("No window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software renderer is not asked for vsync, so with it the wait in Pace sets the frame
    // rate.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(host, window, renderer));
}

// Takes over the window, the renderer and the video subsystem that Open started; the destructor
// gives all three back.
DesktopWindow::DesktopWindow(GameHost& host, SDL_Window* window, SDL_Renderer* renderer)
    : host_(host), window_(window), renderer_(renderer), frame_(std::make_unique<FrameRenderer>(renderer)),
      audio_(std::make_unique<AudioPlayer>()) {
    SDL_DisplayMode mode;
    // A rate of 60 gives 16,666,666 ns. SDL reports 0 for an unknown rate, and then the default
    // interval stays, which also avoids dividing by zero.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) frameNs_ = 1'000'000'000LL / mode.refresh_rate;
    SDL_StartTextInput();
}

DesktopWindow::~DesktopWindow() {
    SDL_StopTextInput();
    audio_.reset();
    frame_.reset();  // its textures belong to the renderer
    // The renderer goes before the window it draws to, and the video subsystem goes last.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 DesktopWindow::ToReference(int x, int y) const {
    // Window coordinates to renderer pixels (they differ on high-density displays).
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    // A window 540 wide with 1080 pixels of output gives 2, so x = 100 becomes pixel 200. A size
    // of zero falls back to 1 instead of dividing by it.
    float sx = windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1;
    float sy = windowH > 0 ? static_cast<float>(outputH) / static_cast<float>(windowH) : 1;
    return frame_->GetPainter().ToReference(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
}

Vector2 DesktopWindow::ToWindow(Vector2 reference) const {
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    // The inverse of ToReference: the point travels as a rectangle without size, and only its
    // corner is read back.
    SDL_FRect at = frame_->GetPainter().ToOutput({reference.x, reference.y, 0, 0});
    float sx = outputW > 0 ? static_cast<float>(windowW) / static_cast<float>(outputW) : 1;
    float sy = outputH > 0 ? static_cast<float>(windowH) / static_cast<float>(outputH) : 1;
    return {at.x * sx, at.y * sy};
}

void DesktopWindow::Tap(Vector2 point) {
    // Focus is cleared before the target's tap runs, because tapping an input field sets it again;
    // the other way round the field would lose it at once.
    frame_->SetFocus(nullptr);
    if (frame_->Hits().TopAt(point)) {
        // A target that WidgetAt does not report still takes the tap, but without the sound.
        if (frame_->Hits().WidgetAt(point)) {
            if (auto* audio = Engine::TryGetService<AudioManager>()) audio->PlaySfx(kTapSound);
        }
        frame_->Hits().Tap(point);
        return;
    }
    PlayerActions::Continue();  // a tap on the world goes on reading
}

void DesktopWindow::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            pressed_ = true;
            dragging_ = false;
            pressAt_ = ToReference(event.button.x, event.button.y);
            pointerAt_ = pressAt_;
            // A press on a card of a list that moves drags the list.
            if (const HitTarget* target = frame_->Hits().TopAt(pressAt_); target && target->drag) dragCopy_ = *target;
            else if (const HitTarget* below = frame_->Hits().DragAt(pressAt_)) dragCopy_ = *below;
            else dragCopy_ = {};
            frame_->SetPointer(pressAt_, true);
            break;
        case SDL_MOUSEWHEEL: {
            float notches = event.wheel.preciseY;
            // A flipped wheel reports the opposite sign, so it is turned back first. One notch up
            // then scrolls by -120.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // Up the wheel shows what lies above.
            frame_->Hits().Scroll(pointerAt_, -notches * kWheelStep);
            break;
        }
        case SDL_MOUSEMOTION: {
            Vector2 at = ToReference(event.motion.x, event.motion.y);
            // Kept for the wheel, which scrolls whatever lies under the last known position.
            pointerAt_ = at;
            frame_->SetPointer(at, pressed_);
            if (!pressed_) break;
            // Either axis is enough: a move of 5 across and 25 down is a drag. The flag stays set
            // until the release, so coming back to the start does not turn the drag into a tap.
            if (!dragging_ && (std::abs(at.x - pressAt_.x) > kDragDistance || std::abs(at.y - pressAt_.y) > kDragDistance)) {
                dragging_ = true;
            }
            // The handler gets the press point and the present point, not the step since the last
            // move. The copy is needed because Draw clears the hit list each frame; the widget
            // test ends the drag when the widget has gone.
            if (dragging_ && dragCopy_.drag && dragCopy_.widget) dragCopy_.drag(pressAt_, at);
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT || !pressed_) break;
            pressed_ = false;
            Vector2 at = ToReference(event.button.x, event.button.y);
            frame_->SetPointer(at, false);
            // A press that moved too far never taps, even when nothing under it could be dragged.
            if (dragging_) {
                if (dragCopy_.drag && dragCopy_.widget) dragCopy_.drag(pressAt_, at);
            } else {
                Tap(at);
            }
            dragging_ = false;
            dragCopy_ = {};
            break;
        }
        case SDL_TEXTINPUT:
            // The field is asked again here because it may have stopped taking input since it got
            // the focus.
            if (InputField* field = frame_->FocusedField(); field && field->IsClickable()) field->SetText(field->Text() + event.text.text);
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode key = event.key.keysym.sym;
            if (InputField* field = frame_->FocusedField()) {
                // UTF-8 continuation bytes have 10 as their top bits, so the cut steps back over
                // them to the lead byte: for "é" (C3 A9) both bytes go.
                if (key == SDLK_BACKSPACE && !field->Text().empty()) {
                    std::string text = field->Text();
                    // Drop the last whole character.
                    size_t cut = text.size() - 1;
                    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
                    field->SetText(text.substr(0, cut));
                } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) {
                    frame_->SetFocus(nullptr);
                    field->EndEdit();
                }
                // While a field has the focus no key reaches the shortcuts below, so a typed space
                // or digit does not move the story.
                break;
            }
            if (key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER) PlayerActions::Continue();
            else if (key >= SDLK_1 && key <= SDLK_9) PlayerActions::Choose(static_cast<size_t>(key - SDLK_0));
            else if (key == SDLK_ESCAPE) PlayerActions::Back();
            break;
        }
        default:
            break;
    }
}

bool DesktopWindow::RunFrame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event);
        // Events still queued after a quit are left unhandled, and nothing more is drawn.
        if (Application::IsQuitting()) return false;
    }
    // The tick comes before sound and drawing so that both show the state of this frame; it may
    // itself ask to quit.
    host_.Loop().Tick();
    if (Application::IsQuitting()) return false;
    audio_->Update();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    frame_->Draw(width, height);
    SDL_RenderPresent(renderer_);
    ++framesDrawn_;
    Pace();
    return true;
}

void DesktopWindow::Pace() {
    // Vsync paces the frames where the display has it; elsewhere (a virtual display) wait out
    // the rest of the refresh interval.
    int64_t now = NowNs();
    if (lastFrameNs_ > 0) {
        int64_t spare = frameNs_ - (now - lastFrameNs_);
        // At 60 Hz a frame that took 6 ms leaves about 10.7 ms and waits 10, since SDL_Delay takes
        // whole milliseconds. The first frame has no earlier time and does not wait.
        if (spare > 1'000'000) SDL_Delay(static_cast<Uint32>(spare / 1'000'000));
    }
    // Read again after the delay, so the next interval starts where the wait ended.
    lastFrameNs_ = NowNs();
}

void DesktopWindow::Run() {
    while (RunFrame()) {
    }
}

}  // namespace orvane
