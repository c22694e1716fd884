/*
 * Drives the UI event system with simulated mouse and finger input and checks which element gets a
 * pointer event and in what order. A test builds boxes on a canvas, feeds input at canvas
 * positions turned into screen positions, and runs frames so that the input is handled. Results
 * come back in two ways: recorder components append lines to one log, which shows the order across
 * elements, and buttons raise one click counter. Neither is reset within a test, so later checks
 * include what earlier presses left.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

using Log = std::vector<std::string>;

// Writes "<object> <event>" for every pointer event it gets.
struct Recorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    // Holds a reference to the test's log, not a copy, so that recorders on several elements write
    // one sequence; the log must outlive any event they still get.
    explicit Recorder(Log& log) : Events(log) {}
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    // Elements are told apart by object name alone, as in "box down", so recorded objects in one
    // test need different names.
    void Add(const char* what) { Events.push_back(gameObject().Name() + " " + what); }
    Log& Events;
};

// Keeps the press handlers of Recorder, so a missing "view down" in a log shows that a nearer
// handler took the press.
struct DragRecorder : Recorder, IBeginDragHandler, IDragHandler, IEndDragHandler {
    using Recorder::Recorder;
    void OnBeginDrag(PointerEventData&) override { Add("begin-drag"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end-drag"); }
};

class EventSystemTest : public UiFixture {
protected:
    Recorder& Recorded(RectTransform& rect) { return rect.gameObject().AddComponent<Recorder>(log); }
    // Buttons counted here share one number, so a test with two of them tells which one fired by
    // what it pressed or disabled.
    void Count(Button& button) {
        button.OnClick.Subscribe(&clicks, [this] { ++clicks; });
    }

    Log log;
    int clicks = 0;
};

TEST_F(EventSystemTest, PressAndReleaseOnTheSameElementClick) {
    RectTransform& box = Box(Root(), "box", {0, 0}, {200, 200});
    Recorded(box);
    Click(Screen({0, 0}));
    EXPECT_EQ(log, (Log{"box down", "box up", "box click"}));
    // The mouse still rests on the box after the release; being over an element needs no held
    // button.
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, TurnedSlicedButtonAndLabelAreHitWhereTheyAreDrawn) {
    // 200 x 60 canvas units stood up by a quarter turn: 60 wide, 200 high.
    RectTransform& button = Box(Root(), "button", {0, 0}, {200, 60});
    button.gameObject().GetComponent<Image>()->SetType(Image::Type::Sliced);
    Recorded(button);
    RectTransform& label =
        Element(Root(), "label", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {0, 300}, {200, 60});
    label.gameObject().AddComponent<Text>().SetRaycastTarget(true);
    Recorded(label);
    for (RectTransform* rect : {&button, &label})
        rect->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // Each element gets one press that only its turned shape contains and one that only its
    // unturned shape would. Turned, the button spans x -30 to 30 and y -100 to 100, so (0, 80)
    // hits and (80, 0) misses. The label repeats this 300 units higher.
    Click(Screen({0, 80}));
    Click(Screen({80, 0}));  // inside the unturned button only
    Click(Screen({0, 380}));
    Click(Screen({80, 300}));
    EXPECT_EQ(log,
              (Log{"button down", "button up", "button click", "label down", "label up", "label click"}));
}

TEST_F(EventSystemTest, ReleasedElsewhereThePressOnlyEnds) {
    RectTransform& box = Box(Root(), "box", {0, 0}, {200, 200});
    Recorded(box);
    input.MouseDown(Screen({0, 0}));
    Frames(1);
    // x 400 is outside the box, which ends at 100. The up still goes to the element that took the
    // press, but a click needs the release on it too.
    input.MouseUp(Screen({400, 0}));
    Frames(1);
    EXPECT_EQ(log, (Log{"box down", "box up"}));
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndTheTopMostElementIsHit) {
    RectTransform& panel = Box(Root(), "panel", {0, 0}, {600, 600});
    Recorded(panel);
    Box(panel.transform(), "label", {0, 0}, {100, 100});  // no handler: the panel takes its press
    RectTransform& under = Box(Root(), "under", {300, 0}, {200, 200});
    RectTransform& over = Box(Root(), "over", {300, 0}, {200, 200});  // later sibling: drawn on top
    Recorded(under);
    Recorded(over);
    Click(Screen({0, 0}));
    // x 350 is inside both boxes, which span 200 to 400, and outside the panel, which ends at 300.
    // The box beneath logs nothing.
    Click(Screen({350, 0}));
    EXPECT_EQ(log, (Log{"panel down", "panel up", "panel click", "over down", "over up", "over click"}));
}

TEST_F(EventSystemTest, HigherSortOrderCanvasTakesThePointer) {
    Canvas& popup = GameObject::Create("Popup").AddComponent<Canvas>();
    popup.SetSortOrder(5);
    // Both boxes cover the pressed point. The front one is added first, so the order in which the
    // boxes are made cannot explain why it wins.
    Recorded(Box(popup.transform(), "front", {0, 0}, {200, 200}));
    Recorded(Box(Root(), "back", {0, 0}, {200, 200}));
    Frames(1);
    Click(Screen({0, 0}));
    EXPECT_EQ(log, (Log{"front down", "front up", "front click"}));
}

TEST_F(EventSystemTest, CanvasGroupsLetPointersThroughOrDisableWhatIsBelow) {
    Button& behind = Box(Root(), "behind", {0, 0}, {400, 400}).gameObject().AddComponent<Button>();
    RectTransform& overlay = Box(Root(), "overlay", {0, 0}, {400, 400});
    Button& onTop =
        Box(overlay.transform(), "button", {0, 0}, {200, 200}).gameObject().AddComponent<Button>();
    CanvasGroup& group = overlay.gameObject().AddComponent<CanvasGroup>();
    Count(behind);
    Count(onTop);

    group.SetInteractable(false);
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);  // the overlay still catches the press, and its button is disabled
    EXPECT_EQ(onTop.CurrentState(), Selectable::State::Disabled);

    // The group is still not interactable; without blocking, its disabled button no longer
    // swallows the press.
    group.SetBlocksRaycasts(false);
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);  // the press passed through to the button behind
    EXPECT_TRUE(events->IsPointerOverGameObject());

    group.SetInteractable(true);
    group.SetBlocksRaycasts(true);
    // With the button behind disabled, the second click can only come from the one in the group.
    behind.SetInteractable(false);
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, DragPastTheThresholdGoesToTheScrollViewAndCancelsTheClick) {
    RectTransform& view = Box(Root(), "view", {0, 0}, {600, 600});
    view.gameObject().AddComponent<DragRecorder>(log);
    // Has no drag handler, so the drag goes up to its parent view while the press stays with the
    // item.
    RectTransform& item = Box(view.transform(), "item", {0, 0}, {200, 200});
    Recorded(item);
    const glm::vec2 start = Screen({0, 0});
    input.FingerDown(0, start);
    Frames(1);
    input.FingerMove(0, start + glm::vec2(0, 4));  // within the threshold: still a press
    Frames(1);
    EXPECT_EQ(log, (Log{"item down"}));
    input.FingerMove(0, start + glm::vec2(0, 30));
    Frames(1);
    input.FingerMove(0, start + glm::vec2(0, 40));
    Frames(1);
    input.FingerUp(0, start + glm::vec2(0, 40));
    Frames(1);
    // The item's up comes right after the drag begins and before the first drag event, and no
    // click follows it.
    EXPECT_EQ(log,
              (Log{"item down", "view begin-drag", "item up", "view drag", "view drag", "view end-drag"}));
}

TEST_F(EventSystemTest, EachFingerIsAPointerOfItsOwn) {
    Button& left = Box(Root(), "left", {-300, 0}, {200, 200}).gameObject().AddComponent<Button>();
    Button& right = Box(Root(), "right", {300, 0}, {200, 200}).gameObject().AddComponent<Button>();
    Count(left);
    Count(right);
    input.FingerDown(0, Screen({-300, 0}));
    input.FingerDown(1, Screen({300, 0}));
    Frames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject(1));
    // Finger 0 is still down on the left button, so this release must end only finger 1's press.
    input.FingerUp(1, Screen({300, 0}));
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events->IsPointerOverGameObject(1));  // lifted this frame still counts
    input.FingerUp(0, Screen({-300, 300}));           // moved off before lifting: no click
    Frames(1);
    EXPECT_EQ(clicks, 1);
    Frames(1);
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, WithoutAnEventSystemNothingCanBePressed) {
    Button& button = Box(Root(), "button", {0, 0}, {200, 200}).gameObject().AddComponent<Button>();
    Count(button);
    // The fixture's events pointer must not be used after this, since its object is destroyed.
    GameObject::Destroy(events->gameObject());
    Frames(1);
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    // One created later (an ad screen does that when the scene has none) brings input back.
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
    // The button and its subscription are unchanged; the new event system alone makes the same
    // press count.
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
