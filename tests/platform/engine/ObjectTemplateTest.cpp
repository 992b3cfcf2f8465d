/*
 * Checks building object trees from a template and copying existing ones. Instantiate given a
 * template runs its builder on a new root; given an object, it copies the tree and the components
 * that support it without running the builder. In both cases waking is held back until the tree is
 * complete, which Panel reveals by recording what it finds in Awake. A builder that throws must
 * leave no object behind.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace orvane {
namespace {

// The count shows whether and how often an instance woke. It is an ordinary field, so a copy
// starts with the count of its source.
class Label : public CloneableComponent<Label> {
public:
    explicit Label(std::string text = "") : text(std::move(text)) {}
    std::string text;
    int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};

// Looks for its parts when it wakes, as views do.
class Panel : public CloneableComponent<Panel> {
public:
    // Both fields tell how much of the tree existed when Awake ran; they keep their defaults if
    // the panel woke too early.
    Label* foundHiddenLabel = nullptr;
    size_t labelsSeen = 0;

protected:
    void Awake() override {
        if (GameObject* hint = gameObject().Find("Body/Hint", true)) foundHiddenLabel = hint->GetComponent<Label>();
        labelsSeen = gameObject().GetComponentsInChildren<Label>(true).size();
    }
};

// Derives from plain Component, so it has no way to be cloned and must be left out of copies.
class NotCopyable : public Component {};

class ObjectTemplateTest : public ::testing::Test {
protected:
    ManualClock clock;
    FrameLoop loop{clock};
    World world{loop};
    // Counts builder runs, which tells building from copying.
    int builds = 0;
    // Popup
    //   Title  Label("Hello")
    //   Body
    //     Hint (inactive)  Label("Tap")
    Template popup{"Popup", [this](GameObject& root) {
                       ++builds;
                       root.AddComponent<Panel>();
                       GameObject::Create("Title", &root).AddComponent<Label>("Hello");
                       GameObject& body = GameObject::Create("Body", &root);
                       GameObject& hint = GameObject::Create("Hint", &body);
                       hint.AddComponent<Label>("Tap");
                       // Switched off after its Label was added, yet that Label must not wake.
                       // This works only because nothing wakes while the builder is running.
                       hint.SetActive(false);
                       hint.transform().SetLocalPosition({0, -40});
                   }};
};

TEST_F(ObjectTemplateTest, InstantiatingBuildsAFreshCompleteTreeUnderTheParent) {
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& first = Instantiate(popup, &canvas);
    GameObject& second = Instantiate(popup, &canvas);

    // The builder runs once per instance; no tree is kept and shared.
    EXPECT_EQ(builds, 2);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.Name(), "Popup");
    EXPECT_EQ(first.Parent(), &canvas.transform());
    EXPECT_EQ(canvas.transform().ChildCount(), 2u);

    GameObject* hint = first.Find("Body/Hint", true);
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_EQ(hint->GetComponent<Label>()->text, "Tap");
    EXPECT_EQ(hint->GetComponent<Label>()->awakes, 0);  // inactive parts stay asleep
    EXPECT_EQ(first.Find("Body/Hint"), nullptr);
    EXPECT_NE(second.Find("Body/Hint", true), hint);

    // The root woke with the whole tree in place.
    Panel* panel = first.GetComponent<Panel>();
    EXPECT_EQ(panel->foundHiddenLabel, hint->GetComponent<Label>());
    // The root's Panel was added before either Label existed. Waking it on the spot would have
    // given 0 here.
    EXPECT_EQ(panel->labelsSeen, 2u);
    EXPECT_EQ(first.Find("Title")->GetComponent<Label>()->awakes, 1);
}

TEST_F(ObjectTemplateTest, CopyingAnObjectCopiesItsTreeAndTheComponentsThatCanBeCopied) {
    GameObject& original = Instantiate(popup);
    // This and the next lines make the original differ from what the builder produces, so the
    // checks can tell a true copy from a rebuilt one.
    original.AddComponent<NotCopyable>();
    original.SetTag("Popup");
    original.SetLayer(5);
    original.Find("Title")->GetComponent<Label>()->text = "Changed";
    original.transform().Rect().size = {300, 200};

    ScopedLogCapture capture;
    // Placing the copy inside its own source is the hard case: if the new child counted as part of
    // the source, the copy would contain itself.
    GameObject& copy = Instantiate(original, &original);  // under the original itself
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "A component of 'Popup' cannot be copied and was left out of the copy."));
    // Still the single run from the first Instantiate.
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(copy.Parent(), &original.transform());
    EXPECT_EQ(copy.transform().ChildCount(), 2u);  // Title and Body; not a copy of itself
    EXPECT_EQ(copy.Tag(), "Popup");
    EXPECT_EQ(copy.Layer(), 5);
    EXPECT_EQ(copy.transform().RectIfAny()->size, (Vector2{300, 200}));
    EXPECT_EQ(copy.GetComponent<NotCopyable>(), nullptr);
    EXPECT_EQ(copy.Find("Title")->GetComponent<Label>()->text, "Changed");
    // The original woke once, so its copy starts at 1 and its own Awake makes it 2. The sleeping
    // Hint below stays at 0.
    EXPECT_EQ(copy.Find("Title")->GetComponent<Label>()->awakes, 2);  // fields are copied as they are, then it wakes

    GameObject* hint = copy.Find("Body/Hint", true);
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_EQ(hint->GetComponent<Label>()->awakes, 0);
    EXPECT_EQ(hint->transform().LocalPosition(), (Vector3{0, -40}));
    // Copying the field alone would leave a pointer to the original's Label. The copy's own Awake
    // looks again and replaces it with the Label in its own tree.
    EXPECT_EQ(copy.GetComponent<Panel>()->foundHiddenLabel, hint->GetComponent<Label>());
}

TEST_F(ObjectTemplateTest, AFailingBuilderLeavesNothingBehindAndAnEmptyTemplateIsRefused) {
    int awakes = 0;
    // Set inside the builder, since the half-built root is never returned to the caller.
    Ref<GameObject> partial;
    Template broken{"Broken", [&](GameObject& root) {
                        partial = Ref<GameObject>(root);
                        root.AddComponent<Label>();
                        // Read before the throw, to show that a component does not wake during
                        // building even when its root is active.
                        awakes = root.GetComponent<Label>()->awakes;
                        throw std::runtime_error("missing part");
                    }};
    // The builder's own exception reaches the caller, with the partial tree already destroyed.
    EXPECT_THROW(Instantiate(broken), std::runtime_error);
    EXPECT_EQ(awakes, 0);
    EXPECT_FALSE(partial.IsAlive());
    EXPECT_EQ(world.Find("Broken", true), nullptr);

    // A default template has no builder to run and is refused with a different exception type.
    EXPECT_THROW(Instantiate(Template{}), std::invalid_argument);
}

}  // namespace
}  // namespace orvane
