#pragma once
// Draws one frame of the running game through a Painter: the stage (the backgrounds, then the
// characters), the default printer, the offered choices as buttons, every visible managed UI
// bottom to top (a modal one dims what lies below it), and the loading screen. Each UI is drawn
// from its widget tree with its view, content/ui/<UIName>.json; the printer from its panel with
// the view "Dialogue", and the choices as a small widget tree of its own with the view "Choices".
// While drawing it notes what can be tapped (HitMap), so input always acts on what was drawn.
// It keeps how far each scrolling column is scrolled, as long as the column lives.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/desktop/HitMap.h"
#include "app/desktop/Layout.h"
#include "app/desktop/Painter.h"
#include "app/desktop/View.h"
#include "platform/tasks/Subscription.h"
#include "platform/ui/Canvas.h"

namespace orvane {

class Button;
class InputField;
class ManagedUI;

class FrameRenderer {
public:
    static constexpr const char* kPrinterView = "Dialogue";
    static constexpr const char* kChoicesView = "Choices";
    static constexpr float kModalDim = 0.55f;

    explicit FrameRenderer(SDL_Renderer* renderer);
    ~FrameRenderer();

    // Draws the game as it is now on an output of this many pixels.
    void Draw(int outputWidth, int outputHeight);

    Painter& GetPainter() { return painter_; }
    const HitMap& Hits() const { return hits_; }
    // Where a widget was drawn in the last frame, in reference units; null when it was not. The
    // box lives until the next Draw.
    const Box* BoxOf(const Widget& widget) const;

    // How far a scrolling column was drawn scrolled, in reference units (0 at the top).
    float ScrollOffset(const Widget& column) const;
    // Scrolls a column for the next frame, held to its content as it was last drawn.
    void ScrollTo(const Widget& column, float offset);

    // The pointer, in reference units, for the hover and pressed looks of the next frame.
    void SetPointer(Vector2 point, bool down);
    // The input field that takes typed text; null when none does.
    InputField* FocusedField() const;
    void SetFocus(InputField* field);

    // The view of a UI, read once and checked against its widgets the first time it is drawn.
    const View& ViewFor(const std::string& name, const Widget& root);

private:
    // The UI's view fills the screen with an opaque colour or picture.
    bool CoversTheScreen(ManagedUI& managed);
    void DrawStage();
    void DrawPrinter();
    void DrawChoices();
    void DrawTree(const Canvas& root, const View& view);
    void DrawWidget(const Widget& widget, const Layout& layout, const View& view, const Widget& root, float alpha);
    void DrawButton(const Button& button, const Box& box, const ViewEntry* entry, float alpha);
    void DrawPopups();
    void DrawLoadingScreen();
    void AddScrollTarget(const Widget& column, const Box& box);

    Painter painter_;
    HitMap hits_;
    std::map<std::string, View> views_;
    std::vector<Layout> layouts_;
    struct Scrolled {
        WidgetRef<Widget> column;
        float offset = 0;
    };
    std::unordered_map<const Widget*, Scrolled> scrolled_;
    ScrollOffsets offsets_;  // what the layouts of this frame are asked for
    Vector2 pointer_{-1, -1};
    bool pointerDown_ = false;
    Widget* hovered_ = nullptr;
    WidgetRef<InputField> focused_;
    // The printer and the choices, as widgets.
    std::unique_ptr<Canvas> printer_;
    std::unique_ptr<Canvas> choices_;
    std::vector<std::string> choiceIds_;
    SubscriptionBag choiceClicks_;
    const Widget* revealing_ = nullptr;
    size_t revealed_ = 0;
};

}  // namespace orvane
