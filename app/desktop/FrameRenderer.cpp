/*
 * Paints the screen from the game's present state and, in the same pass, rebuilds the list of
 * places that take input. Draw works from the bottom up: stage, printer, choices, managed UIs,
 * popups, loading screen. DrawTree lays out a canvas, and DrawWidget walks it, painting each
 * widget and adding its hit target before its children. Hit targets and layouts stay until the
 * next Draw, so input that arrives between frames works on what was last shown. Handlers therefore
 * hold weak references to widgets, which may be gone by then.
 */
#include "app/desktop/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "app/desktop/FilterGrade.h"
#include "platform/engine/Log.h"
#include "platform/engine/ShaderValues.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollSnapList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/vn/Engine.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/BackgroundManager.h"
#include "platform/vn/actors/CameraManager.h"
#include "platform/vn/actors/CharacterManager.h"
#include "platform/vn/actors/ChoiceHandlerManager.h"
#include "platform/vn/actors/LoadingScreen.h"
#include "platform/vn/actors/TextPrinterManager.h"
#include "monetization/PopupService.h"
#include "story/widgets/DialoguePanel.h"

namespace orvane {

namespace {

constexpr Color kClear{0.05f, 0.06f, 0.09f, 1};
constexpr Color kButton{0.18f, 0.23f, 0.35f, 1};
constexpr Color kDisabled{0.33f, 0.33f, 0.36f, 1};
constexpr Color kField{0.10f, 0.12f, 0.18f, 1};
constexpr Color kAccent{0.42f, 0.56f, 0.95f, 1};
constexpr Vector2 kFigureSize{520, 1150};
constexpr Color kShadowVeil{0.02f, 0.02f, 0.06f, 1};

// Factors above 1 lighten until a channel reaches 1: 0.9 at 1.25 stays at 1. Alpha is not touched.
Color Shade(Color color, float factor) {
    return {std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f),
            std::clamp(color.b * factor, 0.0f, 1.0f), color.a};
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A steady colour for art that is not there, so each missing picture looks its own.
Color ColourOf(const std::string& name) {
    // The hash depends on the bytes of the name alone, so a picture keeps its colour from run to
    // run.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    // The hue runs from 0 up to 6, one unit per sector of the colour wheel, and x is the channel
    // that rises or falls within it. A remainder of 90 gives hue 1.5, x = 0.5 and sector 1, so red
    // is 0.5 and green 1, which the last line dims to 0.30, 0.45, 0.18.
    float hue = static_cast<float>(hash % 360) / 60.0f;
    float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = 1, g = x; break;
        case 1: r = x, g = 1; break;
        case 2: g = 1, b = x; break;
        case 3: g = x, b = 1; break;
        case 4: r = x, b = 1; break;
        default: r = 1, b = x; break;
    }
    return {0.15f + r * 0.3f, 0.15f + g * 0.3f, 0.18f + b * 0.3f, 1};
}

// Looks for a visible, non-empty label at any depth; an inactive child hides all it holds. Without
// one, buttons and toggles are drawn with their own name.
bool HasCaption(const Widget& widget) {
    for (size_t i = 0; i < widget.ChildCount(); ++i) {
        const Widget& child = widget.ChildAt(i);
        if (!child.IsActiveSelf()) continue;
        if (auto* label = dynamic_cast<const Label*>(&child); label && !label->Text().empty()) return true;
        if (HasCaption(child)) return true;
    }
    return false;
}

// The search starts at the parent, and any Selectable counts, so a label in a toggle is a caption
// as well.
bool InsideButton(const Widget& widget) {
    for (const Widget* w = widget.Parent(); w; w = w->Parent()) {
        if (dynamic_cast<const Selectable*>(w)) return true;
    }
    return false;
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer) : painter_(renderer) {}
FrameRenderer::~FrameRenderer() = default;

// A view is loaded and checked once per name. A later root of the same name gets the stored view
// without a new check.
const View& FrameRenderer::ViewFor(const std::string& name, const Widget& root) {
    auto it = views_.find(name);
    if (it != views_.end()) return it->second;
    View view = View::Load(name);
    view.Check(root);
    return views_.emplace(name, std::move(view)).first->second;
}

// Null for a widget the last Draw did not lay out. The layouts are cleared at the next Draw, so
// the box should not be kept beyond it.
const Box* FrameRenderer::BoxOf(const Widget& widget) const {
    for (const auto& layout : layouts_) {
        if (const Box* box = layout.BoxOf(widget)) return box;
    }
    return nullptr;
}

// The laid-out offset is what the screen shows, so it comes first. The stored one answers for a
// column that no present layout holds, and a column never scrolled gives 0.
float FrameRenderer::ScrollOffset(const Widget& column) const {
    for (const auto& layout : layouts_) {
        if (const ScrollRange* range = layout.ScrollOf(column)) return range->offset;
    }
    auto it = scrolled_.find(&column);
    return it == scrolled_.end() ? 0 : it->second.offset;
}

void FrameRenderer::ScrollTo(const Widget& column, float offset) {
    // The end of the column is known only while it is laid out. With a range of 300, asking for
    // 450 stores 300 and asking for -20 stores 0; without a layout only the lower end is held.
    float max = std::numeric_limits<float>::max();
    for (const auto& layout : layouts_) {
        if (const ScrollRange* range = layout.ScrollOf(column)) max = range->max;
    }
    // The address is the key, and the weak reference beside it lets Draw notice that the column
    // has gone.
    scrolled_[&column] = {WidgetRef<Widget>(const_cast<Widget*>(&column)), std::clamp(offset, 0.0f, max)};
}

void FrameRenderer::SetPointer(Vector2 point, bool down) {
    pointer_ = point;
    pointerDown_ = down;
}

InputField* FrameRenderer::FocusedField() const { return focused_.Get(); }
void FrameRenderer::SetFocus(InputField* field) { focused_ = field; }

void FrameRenderer::Draw(int outputWidth, int outputHeight) {
    // Asked before the list is cleared: the hover comes from the targets of the frame before, as
    // this frame has none yet.
    hovered_ = hits_.WidgetAt(pointer_);
    hits_.Clear();
    layouts_.clear();
    // A column that has gone takes its offset with it; its address may come back as another.
    offsets_.clear();
    for (auto it = scrolled_.begin(); it != scrolled_.end();) {
        if (!it->second.column) {
            it = scrolled_.erase(it);
        } else {
            // The live offsets are copied into the plain map that DrawTree hands to the layout.
            offsets_[it->first] = it->second.offset;
            ++it;
        }
    }
    painter_.BeginFrame(outputWidth, outputHeight, kClear);
    // With the UI camera off (a flashback) only the stage shows.
    auto* cameras = Engine::TryGetService<CameraManager>();
    // Without a camera service the UI counts as switched on.
    const bool uiCamera = !cameras || cameras->UiCameraEnabled();
    std::vector<ManagedUI*> visible;
    if (auto* ui = Engine::TryGetService<UIManager>(); ui && uiCamera) visible = ui->GetVisibleUIs();
    // What lies under a UI that covers the whole screen is not drawn at all.
    size_t from = 0;
    bool covered = false;
    // Searches from the top down. With three UIs of which the middle one covers the screen, from
    // becomes 1, so the first is skipped along with the stage, the printer and the choices. The
    // loop tests before it decrements because size_t cannot go below zero.
    for (size_t i = visible.size(); i-- > 0;) {
        if (CoversTheScreen(*visible[i])) {
            from = i;
            covered = true;
            break;
        }
    }
    if (!covered) {
        DrawStage();
        if (uiCamera) {
            DrawPrinter();
            DrawChoices();
        }
    }
    for (size_t i = from; i < visible.size(); ++i) {
        ManagedUI* managed = visible[i];
        const Canvas& root = managed->Root();
        if (managed->IsModal()) {
            // The dimming fades with the canvas. The catcher goes in before the tree, so the UI's
            // own targets come after it while taps beside them stop here.
            painter_.Dim(kModalDim * root.Alpha());
            hits_.AddCatcher(Layout::kReferenceFrame);
        }
        DrawTree(root, ViewFor(managed->Name(), root));
    }
    if (uiCamera) DrawPopups();
    // Drawn last and whatever the UI camera says, so it covers everything else.
    DrawLoadingScreen();
}

// Answers yes only when nothing could show through; a wrong no merely costs some hidden drawing,
// while a wrong yes would leave a hole. The canvas must be fully opaque and its root entry not
// placed. With a sprite, both the sprite and its tint must be opaque; without one, a solid colour
// is needed.
bool FrameRenderer::CoversTheScreen(ManagedUI& managed) {
    const Canvas& root = managed.Root();
    if (root.Alpha() < 1) return false;
    const ViewEntry* entry = ViewFor(managed.Name(), root).Find("");
    if (!entry || entry->placed) return false;
    if (!entry->sprite.empty()) return entry->color.value_or(Color::White()).a >= 1 && painter_.IsOpaqueSprite(entry->sprite);
    return entry->color && entry->color->a >= 1;
}

// The shadow goes over the backgrounds but under the characters, which take the filter as a tint
// instead.
void FrameRenderer::DrawStage() {
    const FilterGrade filter = FilterGrade::From(ShaderValues::Current());
    if (auto* backgrounds = Engine::TryGetService<BackgroundManager>()) {
        for (BackgroundActor* background : backgrounds->GetAllActors()) {
            float alpha = background->Opacity();
            const std::string& look = background->Appearance();
            if (alpha <= 0 || look.empty()) continue;
            // SpriteCover draws and reports in one call; false means the art is missing, and a
            // flat colour with the name stands in.
            if (!painter_.SpriteCover("art/backgrounds/" + look, Layout::kReferenceFrame, background->Tint(), alpha)) {
                painter_.Fill(Layout::kReferenceFrame, Times(ColourOf(look), background->Tint()), 0, alpha);
                TextStyle style;
                style.fontSize = 40;
                style.color = {1, 1, 1, 0.5f};
                style.align = TextAlign::Center;
                painter_.Text(look, {0, 80, Layout::kReferenceWidth, 80}, style, alpha);
            }
        }
    }
    if (filter.shadowAlpha > 0 && !painter_.SpriteCover(filter.shadowTexture, Layout::kReferenceFrame, Color::White(), filter.shadowAlpha)) {
        // The veil covers evenly, so it gets half the strength: a shadow of 0.6 is laid on at 0.3.
        painter_.Fill(Layout::kReferenceFrame, kShadowVeil, 0, filter.shadowAlpha * 0.5f);
    }
    if (auto* characters = Engine::TryGetService<CharacterManager>()) {
        for (CharacterActor* character : characters->GetAllActors()) {
            float alpha = character->Opacity();
            if (alpha <= 0) continue;
            std::string look = character->Appearance();
            std::string path = "art/characters/" + character->Id() + (look.empty() ? "" : "/" + look);
            Vector2 size = painter_.SpriteSize(path);
            // When the art for a look is missing the character's Default picture is tried, and
            // only after that the placeholder. With no look named there is no second try.
            if (size.x <= 0 && !look.empty()) {
                path = "art/characters/" + character->Id() + "/Default";
                size = painter_.SpriteSize(path);
            }
            bool missing = size.x <= 0;
            if (missing) size = kFigureSize;
            // The position is the figure's centre in percent of the stage.
            Vector2 centre{character->Position().x / 100 * Layout::kReferenceWidth,
                           character->Position().y / 100 * Layout::kReferenceHeight};
            Box box{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
            // A change of look starts at 40 percent and not at nothing, so the figure never blinks
            // out: halfway through it shows at 70 percent of its opacity.
            float shown = alpha * (0.4f + 0.6f * character->AppearanceTransition());
            const Color tint = Times(character->Tint(), filter.characters);
            if (missing) {
                std::string label = character->DisplayName() + (look.empty() ? "" : "\n" + look);
                // The colour comes from the id and not the look, so a figure without art keeps its
                // colour when its look changes.
                painter_.Placeholder(box, label, Times(ColourOf(character->Id()), tint), shown);
            } else {
                painter_.Sprite(path, box, tint, shown);
            }
        }
    }
}

void FrameRenderer::DrawPrinter() {
    // revealing_ points at the printer's text label only while its tree is drawn. Any other label
    // finds no match in DrawWidget and is drawn whole.
    revealing_ = nullptr;
    auto* printers = Engine::TryGetService<TextPrinterManager>();
    if (!printers) return;
    TextPrinterActor* printer = printers->TryGetActor(printers->DefaultPrinterName());
    if (!printer || printer->Opacity() <= 0 || printer->Text().empty()) return;
    // The game's panel when the printer has one, which keeps it filled; else a copy of our own
    // without the top bar, whose way out belongs to the dialogue printer.
    const Canvas* panel = printer->Panel();
    if (!panel) {
        // The copy is built once and refilled each frame. The names looked up here and below must
        // exist in the panel, since the results are used without a null test.
        if (!printer_) {
            printer_ = DialoguePanel::Build();
            printer_->Find(DialoguePanel::kTopBar)->SetActive(false);
        }
        printer_->SetActive(true);
        auto* author = printer_->Find<Label>(TextPrinterActor::kAuthorLabel);
        author->SetText(printer->AuthorName());
        author->SetActive(!printer->AuthorName().empty());
        printer_->Find<Label>(TextPrinterActor::kTextLabel)->SetText(printer->Text());
        printer_->SetAlpha(printer->Opacity());
        panel = printer_.get();
    }
    if (!panel->IsActiveSelf()) return;
    revealing_ = panel->Find<Label>(TextPrinterActor::kTextLabel);
    // The small addition makes up for float rounding: 6.9999 would floor to 6 characters, but
    // 7.0009 gives the 7 that are due.
    revealed_ = static_cast<size_t>(std::floor(printer->RevealProgress() * static_cast<float>(printer->CharacterCount()) + 0.001f));
    DrawTree(*panel, ViewFor(kPrinterView, *panel));
    revealing_ = nullptr;
}

namespace {

// The labels a game choice button shows besides its text, in order: its price, or the tick of a
// bought one.
std::string ButtonNote(const ChoiceButton* button) {
    std::string note;
    if (!button) return note;
    for (const Label* label : button->FindAll<Label>()) {
        // The choice's main text is left out here, because DrawChoices takes it from the choice's
        // summary.
        if (label->Parent() == button && label->Name() == ChoiceButton::kLabelName) continue;
        bool shown = true;
        // A label shows only if it and every parent up to the button are active, so a hidden price
        // row hides its label too.
        for (const Widget* at = label; at && at != button; at = at->Parent()) shown = shown && at->IsActiveSelf();
        if (shown && !label->Text().empty()) note += (note.empty() ? "" : " ") + label->Text();
    }
    return note;
}

}  // namespace

// Draws buttons of its own that stand in for the game's, each passing its click on to the real
// one.
void FrameRenderer::DrawChoices() {
    auto* handlers = Engine::TryGetService<ChoiceHandlerManager>();
    if (!handlers) return;
    ChoiceHandlerActor* handler = handlers->TryGetActor(ChoiceHandlerManager::kDefaultHandler);
    if (!handler) return;
    auto choices = handler->GetChoices();
    if (choices.empty()) return;
    // A choice's key is its id and what its game button shows beside the text (a price, a tick).
    std::vector<std::string> ids;
    std::vector<std::string> notes;
    for (const auto& choice : choices) {
        notes.push_back(ButtonNote(handler->TryGetButton(choice.id)));
        ids.push_back(choice.id + '\n' + notes.back());
    }
    // The canvas is rebuilt only when an id, a note or the order changes. Otherwise the same
    // buttons live on, so the hover and the targets of the last frame still refer to them.
    if (!choices_ || ids != choiceIds_) {
        // The old subscriptions are dropped before the canvas that holds their buttons is
        // replaced.
        choiceClicks_.Clear();
        choices_ = std::make_unique<Canvas>(kChoicesView);
        auto& list = choices_->AddChild<Widget>("List");
        for (size_t i = 0; i < choices.size(); ++i) {
            auto& button = list.AddChild<Button>("Choice" + std::to_string(i + 1));
            std::string text = choices[i].summary;
            if (!notes[i].empty()) text += "<br><size=34><color=#F2C66D>" + notes[i] + "</color></size>";
            button.AddChild<Label>("Text", text);
            // The game's own button decides whether the pick goes through (a price, an ad).
            choiceClicks_ += button.OnClick().Subscribe([id = choices[i].id] {
                // The click keeps only the id and looks everything else up when it happens, since
                // the handler's buttons may have changed since this canvas was built.
                auto* manager = Engine::TryGetService<ChoiceHandlerManager>();
                if (!manager) return;
                auto& chooser = manager->DefaultHandler();
                if (ChoiceButton* real = chooser.TryGetButton(id)) real->Click();
                else chooser.HandleChoice(id);
            });
        }
        choiceIds_ = ids;
        ViewFor(kChoicesView, *choices_);
    }
    DrawTree(*choices_, ViewFor(kChoicesView, *choices_));
}

// The buy popups lie above every managed UI and wait for their Close.
void FrameRenderer::DrawPopups() {
    auto* popups = PopupService::Instance();
    if (!popups) return;
    // Leaving here without popups also avoids dimming the screen and catching its taps.
    if (popups->ShownPopups().empty()) return;
    const Canvas& canvas = popups->GetPopupsCanvas();
    painter_.Dim(kModalDim);
    // Covers the whole screen, so a tap beside the popup neither reaches the UI below nor counts
    // as a tap on the world.
    hits_.AddCatcher(Layout::kReferenceFrame);
    DrawTree(canvas, ViewFor(canvas.Name(), canvas));
}

void FrameRenderer::DrawLoadingScreen() {
    auto* loading = Engine::TryGetService<LoadingScreen>();
    if (!loading || !loading->IsVisible()) return;
    painter_.Fill(Layout::kReferenceFrame, {0.03f, 0.03f, 0.05f, 0.94f});
    TextStyle style;
    style.fontSize = 56;
    style.align = TextAlign::Center;
    style.valign = TextVAlign::Middle;
    painter_.Text("Loading…", {0, 860, Layout::kReferenceWidth, 200}, style);
    // Added after all other targets, so nothing beneath can be tapped while loading, and a tap
    // does not continue the story.
    hits_.AddCatcher(Layout::kReferenceFrame);
}

void FrameRenderer::DrawTree(const Canvas& root, const View& view) {
    // The layout is kept in layouts_ because BoxOf and the scrolling need it after drawing.
    // DrawWidget works on a reference to the last element, so nothing it calls may add another
    // layout.
    layouts_.push_back(Layout::Compute(root, view, Layout::kReferenceFrame, &offsets_));
    DrawWidget(root, layouts_.back(), view, root, 1);
}

void FrameRenderer::AddScrollTarget(const Widget& column, const Box& box) {
    WidgetRef<Widget> ref(const_cast<Widget*>(&column));
    // A drag moves the content with the pointer from where it was when the press began.
    float start = ScrollOffset(column);
    // The total way from the press is added to the offset captured here: starting at 100, a press
    // at y 500 moved to 420 gives 180. This relies on the caller keeping one copy of the target
    // for the whole drag; a fresh target each frame would carry a new start and count the way
    // twice.
    auto drag = [this, ref, start](Vector2 from, Vector2 to) {
        if (Widget* w = ref.Get()) ScrollTo(*w, start + from.y - to.y);
    };
    // The wheel reports steps, so it adds to the offset as it stands at the time of the call.
    auto wheel = [this, ref](float amount) {
        if (Widget* w = ref.Get()) ScrollTo(*w, ScrollOffset(*w) + amount);
    };
    // There is no tap handler: the target is there for dragging and the wheel.
    hits_.Add({box, ref, {}, drag, wheel});
}

void FrameRenderer::DrawButton(const Button& button, const Box& box, const ViewEntry* entry, float alpha) {
    bool enabled = button.IsInteractable();
    Color color = entry && entry->color ? *entry->color : kButton;
    // Disabled goes before hover and press, so such a button never lights up. Pressed is tested
    // before hover because a pressed button is hovered too.
    if (!enabled) {
        color = kDisabled;
        alpha *= 0.6f;
    } else if (hovered_ == &button && pointerDown_) {
        color = entry && entry->pressedColor ? *entry->pressedColor : Shade(color, 0.75f);
    } else if (hovered_ == &button) {
        color = entry && entry->hoverColor ? *entry->hoverColor : Shade(color, 1.25f);
    }
    // A radius of 0 in the view means none was given, so it cannot ask for square corners here.
    float radius = entry && entry->radius > 0 ? entry->radius : 28;
    // The condition itself draws the sprite. If that fails, a named sprite gets a placeholder, and
    // a button without one gets a plain filled box.
    if (!(entry && !entry->sprite.empty() && painter_.Sprite(entry->sprite, box, color, alpha))) {
        if (entry && !entry->sprite.empty()) painter_.Placeholder(box, entry->sprite, color, alpha);
        else painter_.Fill(box, color, radius, alpha);
    }
    if (!HasCaption(button)) {
        TextStyle style;
        style.fontSize = entry && entry->fontSize ? *entry->fontSize : 44;
        style.color = entry && entry->textColor ? *entry->textColor : Color::White();
        style.align = TextAlign::Center;
        style.valign = TextVAlign::Middle;
        painter_.Text(button.Name(), box, style, alpha);
    }
}

// Paints one widget by the first type that matches, adds its targets, then goes on to its
// children. An inactive widget, or one the layout gave no box, drops out with everything below it.
void FrameRenderer::DrawWidget(const Widget& widget, const Layout& layout, const View& view, const Widget& root,
                               float alpha) {
    if (!widget.IsActiveSelf()) return;
    const Box* found = layout.BoxOf(widget);
    if (!found) return;
    const Box box = *found;
    // Groups multiply on the way down: one at 0.5 inside another at 0.5 draws its children at
    // 0.25.
    if (auto* group = dynamic_cast<const CanvasGroup*>(&widget)) alpha *= group->Alpha();
    const ViewEntry* entry = view.Find(View::PathOf(root, widget));
    auto* selectable = dynamic_cast<const Selectable*>(&widget);
    // The model's own checks (interactable, groups, the stack) decide when the tap lands.
    bool takesTaps = selectable && selectable->IsInteractable() && CanvasGroup::RaycastsReach(widget);

    if (auto* button = dynamic_cast<const Button*>(&widget)) {
        DrawButton(*button, box, entry, alpha);
        if (takesTaps) {
            // The target outlives this frame's walk, so it keeps a weak reference and does nothing
            // if the button has gone. The const is cast away because drawing only reads the tree,
            // while a tap has to change it.
            WidgetRef<Button> ref(const_cast<Button*>(button));
            hits_.Add({box, WidgetRef<Widget>(const_cast<Button*>(button)), [ref](Vector2) {
                           if (Button* b = ref.Get()) b->Click();
                       }, {}, {}});
        }
    } else if (auto* label = dynamic_cast<const Label*>(&widget)) {
        TextStyle style;
        style.fontSize = entry && entry->fontSize ? *entry->fontSize : label->FontSize();
        style.color = entry && entry->textColor ? *entry->textColor : label->GetColor();
        style.bold = entry && entry->bold;
        bool caption = InsideButton(widget);
        // The view's alignment wins; otherwise captions are centred both ways and free text starts
        // at the top left.
        style.align = entry && entry->align ? *entry->align : (caption ? TextAlign::Center : TextAlign::Left);
        style.valign = entry && entry->valign ? *entry->valign : (caption ? TextVAlign::Middle : TextVAlign::Top);
        // Passing the count along, rather than cutting the string, leaves the full text to the
        // painter.
        if (&widget == revealing_) style.reveal = revealed_;
        // Only the direct parent is asked, so a label nested deeper in a disabled button keeps its
        // full colour.
        if (auto* owner = dynamic_cast<const Selectable*>(widget.Parent()); owner && !owner->IsInteractable()) {
            style.color = style.color.WithAlpha(style.color.a * 0.7f);
        }
        if (entry && entry->color) painter_.Fill(box, *entry->color, entry->radius, alpha);
        // Text longer than its box is cut off at the edge instead of running over its neighbours.
        painter_.PushClip(box);
        painter_.Text(label->Text(), box, style, alpha);
        painter_.PopClip();
    } else if (auto* image = dynamic_cast<const Image*>(&widget)) {
        if (image->Enabled()) {
            Color tint = image->GetColor();
            if (entry && entry->color) tint = Times(tint, *entry->color);
            // The image's own path wins over the view's. If both are empty, the view's colour
            // fills the box instead.
            const std::string& sprite = !image->SpritePath().empty() ? image->SpritePath() : (entry ? entry->sprite : image->SpritePath());
            if (!sprite.empty()) {
                if (!painter_.Sprite(sprite, box, tint, alpha, image->FillAmount())) {
                    // The placeholder shows only the last part of the path: "art/ui/Coin" reads
                    // "Coin".
                    auto slash = sprite.rfind('/');
                    painter_.Placeholder(box, slash == std::string::npos ? sprite : sprite.substr(slash + 1), Shade(tint, 0.45f).WithAlpha(1),
                                         alpha * tint.a);
                }
            } else if (entry && entry->color) {
                Box filled = box;
                // A fill amount of 0.25 leaves the left quarter of the box.
                filled.w *= image->FillAmount();
                painter_.Fill(filled, tint, entry->radius, alpha);
            }
        }
    } else if (auto* toggle = dynamic_cast<const Toggle*>(&widget)) {
        bool on = toggle->IsOn();
        Box track{box.x, box.y + box.h / 2 - 28, 104, 56};
        painter_.Fill(track, on ? kAccent : kField, 28, alpha * (toggle->IsInteractable() ? 1 : 0.5f));
        // The 48 wide knob keeps a margin of 4 on either side: switched on it starts at 52 and
        // ends at 100 of the track's 104.
        painter_.Fill({on ? track.x + 52 : track.x + 4, track.y + 4, 48, 48}, Color::White(), 24, alpha);
        if (!HasCaption(*toggle)) {
            TextStyle style;
            style.fontSize = entry && entry->fontSize ? *entry->fontSize : 40;
            style.valign = TextVAlign::Middle;
            painter_.Text(toggle->Name(), {box.x + 130, box.y, box.w - 130, box.h}, style, alpha);
        }
        if (takesTaps) {
            WidgetRef<Toggle> ref(const_cast<Toggle*>(toggle));
            hits_.Add({box, WidgetRef<Widget>(const_cast<Toggle*>(toggle)), [ref](Vector2) {
                           if (Toggle* t = ref.Get()) t->Click();
                       }, {}, {}});
        }
    } else if (auto* slider = dynamic_cast<const Slider*>(&widget)) {
        // The ends may be given in either order. When they are equal the fill is 0, which avoids
        // dividing by zero.
        float low = std::min(slider->MinValue(), slider->MaxValue());
        float high = std::max(slider->MinValue(), slider->MaxValue());
        float t = high > low ? (slider->Value() - low) / (high - low) : 0;
        Box track{box.x + 24, box.y + box.h / 2 - 10, box.w - 48, 20};
        painter_.Fill(track, kField, 10, alpha);
        painter_.Fill({track.x, track.y, track.w * t, track.h}, kAccent, 10, alpha);
        painter_.Fill({track.x + track.w * t - 28, box.y + box.h / 2 - 28, 56, 56}, Color::White(), 28, alpha);
        if (takesTaps) {
            WidgetRef<Slider> ref(const_cast<Slider*>(slider));
            // Turns a point into a value: on a track starting at 24 and 400 wide, x = 124 is a
            // quarter of the way, or 2.5 in a range of 0 to 10. Points beyond the ends clamp to
            // them. The range and the clickable state are read at the time of the call, while the
            // track is the one drawn when the target was made.
            auto set = [ref, track](Vector2 point) {
                Slider* s = ref.Get();
                if (!s || !s->IsClickable()) return;
                float at = std::clamp((point.x - track.x) / std::max(1.0f, track.w), 0.0f, 1.0f);
                float lo = std::min(s->MinValue(), s->MaxValue());
                float hi = std::max(s->MinValue(), s->MaxValue());
                s->SetValue(lo + at * (hi - lo));
            };
            // A tap and a drag share the same function; a drag looks only at where the pointer is
            // now, so the knob jumps to it.
            hits_.Add({box, WidgetRef<Widget>(const_cast<Slider*>(slider)), set, [set](Vector2, Vector2 to) { set(to); }, {}});
        }
    } else if (auto* field = dynamic_cast<const InputField*>(&widget)) {
        bool focused = focused_.Get() == field;
        painter_.Fill(box, entry && entry->color ? *entry->color : kField, 16, alpha);
        painter_.Outline(box, focused ? kAccent : Shade(kField, 2.2f), 16, 3, alpha);
        TextStyle style;
        style.fontSize = entry && entry->fontSize ? *entry->fontSize : 40;
        style.valign = TextVAlign::Middle;
        // An empty field shows its name faintly as a hint.
        style.color = field->Text().empty() ? Color{1, 1, 1, 0.4f} : Color::White();
        std::string shown = field->Text().empty() ? field->Name() : field->Text();
        // The caret always stands at the end, which is where typing adds and backspace removes.
        if (focused) shown += "|";
        painter_.PushClip(box);
        painter_.Text(shown, {box.x + 20, box.y, box.w - 40, box.h}, style, alpha);
        painter_.PopClip();
        if (takesTaps) {
            WidgetRef<InputField> ref(const_cast<InputField*>(field));
            hits_.Add({box, WidgetRef<Widget>(const_cast<InputField*>(field)), [this, ref](Vector2) {
                           InputField* f = ref.Get();
                           // Taking the focus is all a tap does; the window then sends typed text
                           // to FocusedField.
                           if (f && f->IsClickable()) SetFocus(f);
                       }, {}, {}});
        }
    } else if (auto* dropdown = dynamic_cast<const Dropdown*>(&widget)) {
        painter_.Fill(box, entry && entry->color ? *entry->color : kField, 16, alpha);
        TextStyle style;
        style.fontSize = entry && entry->fontSize ? *entry->fontSize : 40;
        style.valign = TextVAlign::Middle;
        painter_.Text(dropdown->SelectedText() + "  ▾", {box.x + 20, box.y, box.w - 40, box.h}, style, alpha);
        if (takesTaps) {
            WidgetRef<Dropdown> ref(const_cast<Dropdown*>(dropdown));
            hits_.Add({box, WidgetRef<Widget>(const_cast<Dropdown*>(dropdown)), [ref](Vector2) {
                           Dropdown* d = ref.Get();
                           // No list opens: each tap moves on to the next option and wraps, so
                           // with three options 2 goes to 0. The test for no options keeps the
                           // remainder from dividing by zero.
                           if (d && d->IsClickable() && !d->Options().empty()) {
                               d->SetValue((d->Value() + 1) % static_cast<int>(d->Options().size()));
                           }
                       }, {}, {}});
        }
    } else if (entry) {
        if (!entry->sprite.empty()) {
            Color tint = entry->color.value_or(Color::White());
            if (!painter_.Sprite(entry->sprite, box, tint, alpha)) painter_.Placeholder(box, widget.Name(), Shade(tint, 0.5f), alpha);
        } else if (entry->color) {
            painter_.Fill(box, *entry->color, entry->radius, alpha);
        }
    }

    // Stops taps anywhere in the box from reaching what was drawn earlier; the children's targets
    // are added later.
    if (widget.IsBlocking() && CanvasGroup::RaycastsReach(widget)) hits_.AddCatcher(box);
    // What a list, a scrolling or a clipping widget holds is drawn, and tapped, only inside its box.
    auto* list = dynamic_cast<const ScrollSnapList*>(&widget);
    bool scrolls = layout.ScrollOf(widget) != nullptr;
    if (scrolls) AddScrollTarget(widget, box);
    if (list) {
        WidgetRef<ScrollSnapList> ref(const_cast<ScrollSnapList*>(list));
        // Added before the cards inside, so a press on a card finds the card first; the window
        // then asks DragAt for the list behind it.
        hits_.Add({box, WidgetRef<Widget>(const_cast<ScrollSnapList*>(list)), {}, [ref](Vector2 from, Vector2 to) {
                       ScrollSnapList* l = ref.Get();
                       // Less than 80 across does nothing. Moving left goes one panel on and
                       // moving right one back, and at either end the index stays where it is.
                       if (!l || std::fabs(to.x - from.x) < 80) return;
                       l->GoTo(std::clamp(l->CurrentIndex() + (to.x < from.x ? 1 : -1), 0,
                                          static_cast<int>(l->PanelCount()) - 1));
                   }, {}});
    }
    bool clips = list || scrolls || (entry && entry->clip);
    // Painter and hit list are clipped together, so a card scrolled out of sight cannot be tapped
    // either. Each push needs its pop after the children, or the clip would spread to the widgets
    // drawn next.
    if (clips) {
        painter_.PushClip(box);
        hits_.PushClip(box);
    }
    // Children come after their parent, so they are painted over it.
    for (size_t i = 0; i < widget.ChildCount(); ++i) DrawWidget(widget.ChildAt(i), layout, view, root, alpha);
    if (clips) {
        hits_.PopClip();
        painter_.PopClip();
    }
}

}  // namespace orvane
