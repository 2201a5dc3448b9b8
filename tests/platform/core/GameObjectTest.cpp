/*
 * Checks how a tree of objects combines transforms, active state, names, tags and layers. The
 * tests build small trees in the fixture's world, set local values and compare the world values
 * with numbers worked out by hand. The order of enabling and disabling is read from one string
 * list that probe components on several objects share. Refused operations are checked from two
 * sides, by the state they leave unchanged and by the message they log.
 */
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WorldFixture.h"

namespace bx {
namespace {

// Absolute, not relative: floats near 10 are about 1e-6 apart, which leaves room for rounding
// through sine and cosine.
constexpr float kTolerance = 1e-4f;

// A failure is reported at the lines below and not at the caller, so the text in what has to tell
// which check failed. A braced expected value has no type of its own; the actual value picks the
// overload.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

// Writes "<object> enable" / "<object> disable" into a shared list.
class ActiveProbe : public Component {
public:
    explicit ActiveProbe(std::vector<std::string>* events) : events_(events) {}

protected:
    void OnEnable() override { events_->push_back(gameObject().name() + " enable"); }
    void OnDisable() override { events_->push_back(gameObject().name() + " disable"); }

private:
    // Not owned: the list must stay valid for as long as the component can still be enabled or
    // disabled.
    std::vector<std::string>* events_;
};

class GameObjectTest : public test::WorldFixture {
protected:
    std::vector<std::string> events;  // outlives the world, whose teardown still disables
};

TEST_F(GameObjectTest, ChildWorldPositionFollowsParentRotationAndScale) {
    GameObject* parent = world().CreateObject("PARENT");
    parent->SetLocalPosition({10, 5, 1});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});
    GameObject* child = world().CreateObject("CHILD", parent);
    // (1, 0) scaled by 2 is (2, 0), turned by 90 degrees (0, 2), then moved by (10, 5) to (10, 7);
    // z is 1 + 2 = 3.
    child->SetLocalPosition({1, 0, 2});
    child->SetLocalRotation(30);

    // Local x of the parent points along world +y, two units per local unit.
    ExpectNear(child->position(), {10, 7, 3}, "child position");
    EXPECT_NEAR(child->rotation(), 120, kTolerance);
    ExpectNear(child->lossyScale(), {2, 2, 1}, "child scale");
    ExpectNear(child->up(), Rotate({0, 1}, 120), "child up");
    ExpectNear(parent->InverseTransformPoint(child->position()), child->localPosition(), "round trip");

    // The way back undoes those steps in reverse: minus (10, 5, 1) gives (-10, -5, -1), a turn by
    // -90 degrees (-5, 10, -1), and halving x and y (-2.5, 5, -1).
    child->SetPosition({0, 0, 0});
    ExpectNear(child->position(), {0, 0, 0}, "after SetPosition");
    ExpectNear(child->localPosition(), {-2.5f, 5, -1}, "local after SetPosition");
}

TEST_F(GameObjectTest, NegativeXScaleMirrorsChildrenAndRight) {
    GameObject* fighter = world().CreateObject("FIGHTER");
    fighter->SetLocalPosition({3, 0});
    GameObject* hand = world().CreateObject("HAND", fighter);
    hand->SetLocalPosition({2, 1});
    ExpectNear(fighter->right(), {1, 0}, "facing right");
    ExpectNear(hand->position(), {5, 1, 0}, "hand in front");

    // The mirror acts before the fighter's offset is added, so the hand lands at 3 - 2 = 1 and
    // keeps y = 1. The inverse for x = 2 is (2 - 3) / -1 = 1.
    fighter->SetLocalScale({-1, 1, 1});
    ExpectNear(fighter->right(), {-1, 0}, "facing left");
    ExpectNear(fighter->up(), {0, 1}, "up is not mirrored");
    ExpectNear(hand->position(), {1, 1, 0}, "hand still in front");
    ExpectNear(hand->right(), {-1, 0}, "children face the same way");
    ExpectNear(fighter->TransformPoint({1, 0}), {2, 0, 0}, "TransformPoint mirrors");
    ExpectNear(fighter->InverseTransformPoint({2, 0}), {1, 0, 0}, "InverseTransformPoint mirrors");

    // Mirrored and rotated: the facing turns with the rotation.
    fighter->SetLocalRotation(90);
    // (1, 0) is first mirrored to (-1, 0), then turned to (0, -1); the other order would give (0,
    // 1).
    ExpectNear(fighter->right(), {0, -1}, "mirrored and turned up");
}

TEST_F(GameObjectTest, RotatedChildOfMirroredParentIsMirroredToo) {
    // An arm raised 90 degrees points up whichever way the fighter faces.
    GameObject* fighter = world().CreateObject("FIGHTER");
    GameObject* arm = world().CreateObject("ARM", fighter);
    arm->SetLocalRotation(90);
    GameObject* fist = world().CreateObject("FIST", arm);
    fist->SetLocalPosition({1, 0});
    ExpectNear(fist->position(), {0, 1, 0}, "facing right");
    ExpectNear(arm->right(), {0, 1}, "arm axis facing right");

    // The fist is at (0, 1) in the fighter's space, and mirroring x leaves that point alone.
    // Summing rotations and multiplying scales separately would turn (-1, 0) by 90 degrees to (0,
    // -1), an arm pointing down.
    fighter->SetLocalScale({-1, 1, 1});
    ExpectNear(fist->position(), {0, 1, 0}, "facing left");
    ExpectNear(arm->right(), {0, 1}, "arm axis facing left");
    ExpectNear(arm->TransformPoint({1, 0}), fist->position(), "TransformPoint agrees with the child");
    ExpectNear(arm->InverseTransformPoint(fist->position()), {1, 0, 0}, "and back");

    // Setting the world rotation of a mirrored child gives that rotation back.
    arm->SetRotation(45);
    EXPECT_NEAR(arm->rotation(), 45, kTolerance);
}

TEST_F(GameObjectTest, SetParentKeepsWorldTransformUnlessAskedNotTo) {
    GameObject* parent = world().CreateObject("PARENT");
    parent->SetLocalPosition({4, -2});
    parent->SetLocalRotation(45);
    // The x and y scales are equal in size, so the parent adds no shear and the object's world
    // transform fits under it exactly, for example as local rotation 35 with scale (-0.5, 1.5, 1).
    parent->SetLocalScale({-2, 2, 1});
    GameObject* object = world().CreateObject("OBJECT");
    object->SetLocalPosition({1, 2, 3});
    object->SetLocalRotation(10);
    object->SetLocalScale({1, 3, 1});

    object->SetParent(parent);
    ExpectNear(object->position(), {1, 2, 3}, "position kept");
    EXPECT_NEAR(object->rotation(), 10, kTolerance);
    ExpectNear(object->lossyScale(), {1, 3, 1}, "scale kept");
    EXPECT_EQ(object->parent(), parent);
    ASSERT_EQ(parent->children().size(), 1u);

    object->SetParent(nullptr);
    ExpectNear(object->position(), {1, 2, 3}, "position kept at the root");
    EXPECT_TRUE(parent->children().empty());

    // At the root the local position equalled the world position, so (1, 2, 3) is the local value
    // that has to survive.
    object->SetParent(parent, /*keepWorld=*/false);
    ExpectNear(object->localPosition(), {1, 2, 3}, "local kept");
    ExpectNear(object->position(), parent->TransformPoint({1, 2, 3}), "moved with the parent");
}

TEST_F(GameObjectTest, ParentingUnderOwnDescendantIsRefusedAndLogged) {
    GameObject* root = world().CreateObject("ROOT");
    GameObject* child = world().CreateObject("CHILD", root);
    GameObject* grandchild = world().CreateObject("GRANDCHILD", child);

    // An object counts as its own descendant here: the cycle and the self-parenting log the same
    // message, hence the count of 2.
    root->SetParent(grandchild);
    root->SetParent(root);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(grandchild->parent(), child);
    EXPECT_EQ(logs().Count("cannot be parented under its own descendant"), 2u);
    EXPECT_EQ(root->FindChild("CHILD/GRANDCHILD"), grandchild);
    EXPECT_EQ(root->FindChild("CHILD/NOPE"), nullptr);
    EXPECT_TRUE(grandchild->IsDescendantOf(root));
}

TEST_F(GameObjectTest, ActiveInHierarchyFollowsParentsWithEnableAndDisableInOrder) {
    GameObject* root = world().CreateObject("ROOT");
    GameObject* child = world().CreateObject("CHILD", root);
    GameObject* grandchild = world().CreateObject("GRANDCHILD", child);
    GameObject* offChild = world().CreateObject("OFF", root);
    for (GameObject* o : {root, child, grandchild, offChild}) o->AddComponent<ActiveProbe>(&events);
    // OFF goes inactive before the list is cleared, so it must not report a second disable when
    // the root is switched off.
    offChild->SetActive(false);
    events.clear();

    root->SetActive(false);
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(grandchild->activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"ROOT disable", "CHILD disable", "GRANDCHILD disable"}));

    events.clear();
    child->SetActive(false);  // under an inactive parent: nothing changes in the hierarchy
    root->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"ROOT enable"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_FALSE(offChild->activeInHierarchy());

    events.clear();
    child->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"CHILD enable", "GRANDCHILD enable"}));

    // Moving under an inactive parent disables too.
    events.clear();
    // GRANDCHILD keeps its own active flag; the new parent alone turns it off.
    grandchild->SetParent(offChild);
    EXPECT_EQ(events, (std::vector<std::string>{"GRANDCHILD disable"}));
}

TEST_F(GameObjectTest, FindByNameAndTagIgnoresInactiveAndDestroyedObjects) {
    GameObject* hidden = world().CreateObject("PLAYER");
    hidden->SetTag("Player");
    hidden->SetActive(false);
    GameObject* parentOff = world().CreateObject("HOLDER");
    parentOff->SetActive(false);
    // Active by its own flag but below an inactive parent, so lookups have to test the whole
    // hierarchy.
    world().CreateObject("PLAYER", parentOff)->SetTag("Player");
    GameObject* shown = world().CreateObject("PLAYER");
    shown->SetTag("Player");
    GameObject* other = world().CreateObject("ENEMY");
    other->SetTag("Player");

    EXPECT_EQ(world().Find("PLAYER"), shown);
    EXPECT_EQ(world().FindWithTag("Player"), shown);
    std::vector<GameObject*> all;
    world().FindAllWithTag("Player", all);
    // Results come in creation order, and ENEMY belongs to them because the tag decides, not the
    // name.
    EXPECT_EQ(all, (std::vector<GameObject*>{shown, other}));
    EXPECT_EQ(world().Find("NOBODY"), nullptr);

    // No frame is stepped before the lookups: a destroyed object drops out of them at once.
    world().Destroy(shown);
    EXPECT_EQ(world().Find("PLAYER"), nullptr);
    EXPECT_EQ(world().FindWithTag("Player"), other);
}

TEST_F(GameObjectTest, LayerOutsideRangeIsLoggedAndKept) {
    GameObject* object = world().CreateObject("OBJECT");
    // A valid layer comes first, so that keeping the old value can be told from falling back to a
    // default.
    object->SetLayer(8);
    object->SetLayer(32);
    object->SetLayer(-1);
    EXPECT_EQ(object->layer(), 8);
    EXPECT_TRUE(logs().Contains("object 'OBJECT': layer 32 is outside 0..31"));
}

}  // namespace
}  // namespace bx
