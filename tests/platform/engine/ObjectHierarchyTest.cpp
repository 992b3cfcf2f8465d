/*
 * Checks the tree of game objects: lookup by path, name and component type, activity inherited
 * from parents, reparenting, sibling order and per-object settings. The tests share one small
 * tree, built anew for each test, which has two children of the same name and an inactive branch
 * to make lookups ambiguous on purpose. Objects are reached through references owned by the world,
 * so a destroyed object may still be inspected here because no test advances the frame loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace orvane {
namespace {

class Marker : public Component {};
class Other : public Component {};

// Rotated positions come from floating-point trigonometry, so exact equality would be too strict.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

// Root
//   Menu
//     Button        Marker
//     Hidden (inactive)
//       Deep        Marker
//   Menu            (a second child with the same name)
//     Other
class ObjectHierarchyTest : public ::testing::Test {
protected:
    // Hidden is switched off before Deep gets its Marker. Button and Deep thus carry the same
    // component type, one reachable by default and the other only when inactive objects are
    // included.
    void SetUp() override {
        menu.AddComponent<Other>();
        button.AddComponent<Marker>();
        hidden.SetActive(false);
        deep.AddComponent<Marker>();
    }

    ManualClock clock;
    // Declaration order matters from here on: the world needs the loop, and each child needs its
    // parent to exist already. Destruction runs backwards, so the world goes while its loop and
    // clock are still there.
    FrameLoop loop{clock};
    World world{loop};
    GameObject& root = world.CreateObject("Root");
    GameObject& menu = world.CreateObject("Menu", &root);
    GameObject& button = world.CreateObject("Button", &menu);
    GameObject& hidden = world.CreateObject("Hidden", &menu);
    GameObject& deep = world.CreateObject("Deep", &hidden);
    GameObject& menu2 = world.CreateObject("Menu", &root);
    GameObject& other = world.CreateObject("Other", &menu2);
};

TEST_F(ObjectHierarchyTest, FindsByPathAndByDeepSearchWithInactiveOnlyWhenAsked) {
    struct Case {
        const char* query;
        bool deepSearch;
        bool includeInactive;
        GameObject* expected;
    };
    // Path search moves one child level per segment and does not back up: "Menu/Other" fails
    // because the first "Menu" has no such child, although the second one does. Deep search
    // matches a name at any depth below the start.
    const std::vector<Case> cases = {
        {"Menu", false, false, &menu},
        {"Menu/Button", false, false, &button},
        {"Menu/Other", false, false, nullptr},  // the first "Menu" is taken at each step
        {"Menu/Hidden", false, false, nullptr},
        {"Menu/Hidden", false, true, &hidden},
        {"Menu/Hidden/Deep", false, true, &deep},
        {"Button", false, false, nullptr},  // not a direct child
        {"Menu//Button", false, false, nullptr},
        {"", false, true, nullptr},
        {"Button", true, false, &button},
        {"Deep", true, false, nullptr},
        {"Deep", true, true, &deep},
        {"Other", true, false, &other},
        {"Root", true, true, nullptr},  // descendants only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.query) + (c.deepSearch ? " deep" : " path") + (c.includeInactive ? " +inactive" : ""));
        GameObject* found = c.deepSearch ? root.FindDeep(c.query, c.includeInactive) : root.Find(c.query, c.includeInactive);
        EXPECT_EQ(found, c.expected);
    }
}

TEST_F(ObjectHierarchyTest, FindsComponentsInChildrenAndAcrossTheWorld) {
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), button.GetComponent<Marker>());
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
    // The order is part of the check: Button precedes Hidden among the children of Menu, so its
    // Marker comes before the one on Deep.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true),
              (std::vector<Marker*>{button.GetComponent<Marker>(), deep.GetComponent<Marker>()}));
    // The starting object gets no exception: Hidden is itself inactive, so its whole branch is
    // skipped unless inactive objects are asked for.
    EXPECT_EQ(hidden.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(hidden.GetComponentInChildren<Marker>(true), deep.GetComponent<Marker>());
    EXPECT_EQ(menu.GetComponentInChildren<Other>(), menu.GetComponent<Other>());  // itself first

    EXPECT_EQ(world.Find("Deep"), nullptr);
    // Without a slash, the world looks for the name at any depth; with one, the first segment has
    // to name a root object. A leading slash is allowed.
    EXPECT_EQ(world.Find("Deep", true), &deep);
    EXPECT_EQ(world.Find("Root/Menu/Button"), &button);
    EXPECT_EQ(world.Find("/Root/Menu"), &menu);
    EXPECT_EQ(world.Find("Menu/Button"), nullptr);  // a path starts at a root
    EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), button.GetComponent<Marker>());

    // Switching off the root hides everything below it, though Button's own flag is still on.
    root.SetActive(false);
    EXPECT_EQ(world.Find("Button"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Marker>(true), button.GetComponent<Marker>());
}

// An object is active in the hierarchy when its own flag and those of all its ancestors are on.
// Changing a parent leaves the child's own flag alone, which is why Button comes back without
// being switched on itself.
TEST_F(ObjectHierarchyTest, ActiveInHierarchyFollowsTheParentsAndKeepsTheOwnFlag) {
    EXPECT_TRUE(button.ActiveInHierarchy());
    EXPECT_FALSE(deep.ActiveInHierarchy());
    EXPECT_TRUE(deep.ActiveSelf());

    menu.SetActive(false);
    EXPECT_FALSE(button.ActiveInHierarchy());
    EXPECT_TRUE(button.ActiveSelf());
    // Hidden is now on, but Menu above it is still off, so Deep has to wait for Menu.
    hidden.SetActive(true);
    EXPECT_FALSE(deep.ActiveInHierarchy());
    menu.SetActive(true);
    EXPECT_TRUE(deep.ActiveInHierarchy());

    // Moving under an inactive parent deactivates; moving out activates again.
    hidden.SetActive(false);
    button.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(button.ActiveInHierarchy());
    // A null parent makes Button a root object of the same scene, listed after the existing root.
    button.transform().SetParent(nullptr);
    EXPECT_TRUE(button.ActiveInHierarchy());
    EXPECT_EQ(button.GetScene(), root.GetScene());
    EXPECT_EQ(root.GetScene()->RootObjects(), (std::vector<GameObject*>{&root, &button}));
}

// Moves the same item under a shifted, turned and scaled holder in both modes. Keeping the world
// placement means new local values have to be computed; keeping the local values makes the item
// jump.
TEST_F(ObjectHierarchyTest, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    GameObject& holder = world.CreateObject("Holder");
    holder.transform().SetLocalPosition({10, 0});
    holder.transform().SetLocalRotation(90);
    holder.transform().SetLocalScale({2, 2, 1});

    struct Case {
        const char* name;
        bool worldPositionStays;
        Vector3 localPosition;
        Vector3 position;
        float rotation;
        Vector3 scale;
    };
    // For the local case, (12, 4) doubled is (24, 8), a quarter turn gives (-8, 24), and adding
    // the holder's (10, 0) gives (2, 24). The item also takes on the holder's rotation and scale.
    const std::vector<Case> cases = {
        // (12, 4) is (2, 4) from the holder; undoing its quarter turn and its scale of 2 gives (2, -1).
        {"world stays", true, {2, -1}, {12, 4}, 0, {1, 1, 1}},
        {"local stays", false, {12, 4}, {2, 24}, 90, {2, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& item = world.CreateObject("Item");
        item.transform().SetLocalPosition({12, 4});
        ASSERT_TRUE(item.transform().SetParent(&holder.transform(), c.worldPositionStays));
        ExpectNear(item.transform().LocalPosition(), c.localPosition);
        ExpectNear(item.transform().Position(), c.position);
        EXPECT_NEAR(item.transform().Rotation(), c.rotation, 1e-4);
        ExpectNear(item.transform().LossyScale(), c.scale);
        // Cross-check in the other direction: taking the world position back into the holder's
        // space must give the local position in both modes.
        ExpectNear(holder.transform().InverseTransformPoint(item.transform().Position()), item.transform().LocalPosition());
        Destroy(item);
    }
}

TEST_F(ObjectHierarchyTest, SiblingOrderCanBeChangedAndCyclesAreRefused) {
    GameObject& extra = world.CreateObject("Extra", &root);
    // Menu and the second Menu hold indexes 0 and 1.
    EXPECT_EQ(extra.transform().GetSiblingIndex(), 2u);
    extra.transform().SetAsFirstSibling();
    EXPECT_EQ(&root.transform().GetChild(0), &extra.transform());
    EXPECT_EQ(menu.transform().GetSiblingIndex(), 1u);
    // An index past the end is clamped to the last place, here 2 of three children.
    extra.transform().SetSiblingIndex(99);
    EXPECT_EQ(extra.transform().GetSiblingIndex(), 2u);
    EXPECT_EQ(root.transform().ChildCount(), 3u);

    // The capture has to be in place before the refused move, as the error is logged during that
    // call.
    ScopedLogCapture capture;
    // Deep lies below Root, so this move would close a loop. It is refused as a whole: Root stays
    // without a parent and Deep stays below it.
    EXPECT_FALSE(root.transform().SetParent(&deep.transform()));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Cannot move 'Root' under its own descendant 'Deep'."));
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_TRUE(deep.transform().IsChildOf(root.transform()));

    Destroy(menu2);
    EXPECT_EQ(root.transform().ChildCount(), 2u);  // destroyed children leave at once
    // A destroyed object cannot become a parent either, and the refused call leaves Button under
    // Menu.
    EXPECT_FALSE(button.transform().SetParent(&menu2.transform()));
    EXPECT_EQ(button.Parent(), &menu.transform());
}

TEST_F(ObjectHierarchyTest, LayerAndRectAreObjectSettings) {
    // Layers run from 0 to 31. A value outside that range throws before anything is stored, so the
    // layer is still 31 after both failures.
    button.SetLayer(31);
    EXPECT_EQ(button.Layer(), 31);
    EXPECT_THROW(button.SetLayer(32), std::out_of_range);
    EXPECT_THROW(button.SetLayer(-1), std::out_of_range);
    EXPECT_EQ(button.Layer(), 31);
    EXPECT_EQ(button.Tag(), "Untagged");

    EXPECT_FALSE(button.transform().HasRect());
    // Calling Rect() creates the rectangle on first use. Code that only wants to look should use
    // HasRect or RectIfAny, which do not add one.
    button.transform().Rect().size = {200, 80};
    EXPECT_TRUE(button.transform().HasRect());
    EXPECT_EQ(button.transform().RectIfAny()->size, (Vector2{200, 80}));
}

}  // namespace
}  // namespace orvane
