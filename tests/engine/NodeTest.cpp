/*
 * Pins down how a node tree behaves: child order, lookup by name, tag and path, coordinate
 * conversion, visibility, life-cycle hooks and the text dump. Most tests build a small tree from
 * plain nodes and compare it through the helpers below. The fixture supplies a director, which the
 * life-cycle test also uses to run a scene; a tree gets its hooks only once it hangs under that
 * scene.
 */
#include "engine/Node.h"
#include "engine/Director.h"
#include "engine/Scene.h"

#include "support/LogCapture.h"
#include "support/TestDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Node;
using engine::Rect;
using engine::Scene;
using engine::Size;
using engine::Vec2;

namespace {

// Together with Label this gives the typed lookups two unrelated node types to tell apart, and the
// dump a type name to print.
class Button : public Node {
public:
    ENGINE_CREATE_FUNC(Button)
    std::string getTypeName() const override { return "Button"; }
};

class Label : public Node {
public:
    ENGINE_CREATE_FUNC(Label)
    std::string getTypeName() const override { return "Label"; }
};

// Records its life-cycle hooks into a shared journal.
class Hooked : public Node {
public:
    // The label and journal are set after init() and before the node is handed out. The hooks use
    // the journal without a null check, so both must be in place before the node can enter a
    // stage.
    static Hooked* create(const std::string& label, std::vector<std::string>* journal) {
        Hooked* node = new Hooked();
        node->init();
        node->label_ = label;
        node->journal_ = journal;
        node->autorelease();
        return node;
    }
    // Calling the base first lets the children enter before this node writes its line, so the
    // journal lists a child ahead of its parent. The other hooks keep the same order.
    void onEnter() override {
        Node::onEnter();
        journal_->push_back(label_ + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        journal_->push_back(label_ + " entered");
    }
    void onExitTransitionDidStart() override {
        Node::onExitTransitionDidStart();
        journal_->push_back(label_ + " leaving");
    }
    void onExit() override {
        Node::onExit();
        journal_->push_back(label_ + " exit");
    }
    // Written only when a removal asks for cleanup, which lets the journal tell the two kinds of
    // removal apart.
    void cleanup() override {
        Node::cleanup();
        journal_->push_back(label_ + " cleanup");
    }

private:
    std::string label_;
    // Not owned: the vector must outlive each hook call on the node.
    std::vector<std::string>* journal_ = nullptr;
};

// The z set here is only a starting value, since an addChild() call that passes its own z replaces
// it: "b" is made with 0 and ends up with 1.
Node* named(const std::string& name, int z = 0) {
    Node* node = Node::create();
    node->setName(name);
    node->setLocalZOrder(z);
    return node;
}

// Reads the children in draw order, so a comparison covers both the z sorting and the order among
// equals.
std::vector<std::string> childNames(const Node* parent) {
    std::vector<std::string> names;
    for (Node* child : parent->getChildrenInDrawOrder()) {
        names.push_back(child->getName());
    }
    return names;
}

// Compares within a thousandth of a point, because scaling and rotation go through floating-point
// arithmetic. The x or y in the message tells which axis failed.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

class NodeTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so each one gets its own director, created
    // before the test body makes any nodes.
    TestDirector director;
};

} // namespace

TEST_F(NodeTest, ChildrenAreOrderedByZThenInsertionAndReorderGoesLast) {
    Node* root = Node::create();
    root->addChild(named("b"), 1);
    root->addChild(named("a"), 0);
    root->addChild(named("c"), 1);
    root->addChild(named("under"), -1);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"under", "a", "b", "c"}));

    // Swap-in helpers read the old node's z before putting the new one in its place.
    Node* b = root->getChildByName("b");
    EXPECT_EQ(b->getLocalZOrder(), 1);
    // Setting the z it already has still counts as a new arrival: "b" moves behind "c", its equal
    // at z 1.
    b->setLocalZOrder(1);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"under", "a", "c", "b"}));
    // With z 5 "under" now passes the two nodes at z 1, going from first to last.
    root->reorderChild(root->getChildByName("under"), 5);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"a", "c", "b", "under"}));
}

TEST_F(NodeTest, LookupAndRemovalByNameAndTag) {
    Node* root = Node::create();
    Node* first = named("item");
    // An integer as third argument is the tag, while a string, as for "tagged" below, is the name.
    root->addChild(first, 0, 7);
    EXPECT_EQ(first->getTag(), 7);
    root->addChild(named("item"), 0);
    Node* tagged = Node::create();
    root->addChild(tagged, 0, "tagged");
    tagged->setTag(9);

    // Two children are called "item"; the lookup returns the one added first.
    EXPECT_EQ(root->getChildByName("item"), first);
    EXPECT_EQ(root->getChildByTag(9), tagged);
    EXPECT_EQ(root->getChildByTag(42), nullptr);
    EXPECT_EQ(root->getChildByName(""), nullptr);
    EXPECT_EQ(first->getParent(), root);

    root->removeChildByTag(9);
    EXPECT_EQ(root->getChildByName("tagged"), nullptr);
    // Removes only the first match. Of three children one went by tag and one goes here, which
    // leaves the second "item".
    root->removeChildByName("item");
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_NE(root->getChildByName("item"), first);
    // A name without a match leaves the tree as it is.
    root->removeChildByName("nothing");
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeTest, AddingTwiceOrAddingNullLogsAndChangesNothing) {
    LogCapture log;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    a->addChild(nullptr);
    a->addChild(a);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    // One line for each refused call: a child that already has a parent, a null child, and a node
    // added to itself. The first addChild() succeeds and logs nothing.
    EXPECT_EQ(log.failuresIn("addChild"), 3);
}

TEST_F(NodeTest, PathsStepByStepAndDoubleSlashSearchesDepthFirstInChildOrder) {
    // root
    //   menu (z 0): group: btn_01, btn_02
    //   " maidenclub" (leading blank, z 1): btn_02 (a Label, not a Button)
    //   hart_bar (z 2): deep: btn_02
    Node* root = Node::create();
    Node* menu = named("menu");
    Node* group = named("group");
    Button* first = Button::create();
    first->setName("btn_01");
    Button* second = Button::create();
    second->setName("btn_02");
    group->addChild(first);
    group->addChild(second);
    menu->addChild(group);
    Node* club = named(" maidenclub");
    Label* label = Label::create();
    label->setName("btn_02");
    club->addChild(label);
    Node* bar = named("hart_bar");
    Node* deep = named("deep");
    Button* deepButton = Button::create();
    deepButton->setName("btn_02");
    deep->addChild(deepButton);
    bar->addChild(deep);
    // The z values rise in the order of insertion, so both orders agree and the first match for a
    // "//" path is unambiguous.
    root->addChild(menu, 0);
    root->addChild(club, 1);
    root->addChild(bar, 2);

    struct Case {
        const char* path;
        Node* expect;
    };
    const Case cases[] = {
        {"menu", menu},
        {"menu/group/btn_02", second},
        {"//btn_02", second}, // pre-order: menu's subtree comes first in child order
        {"//btn_01", first},
        {" maidenclub/btn_02", label}, // the leading blank is part of the name
        {"maidenclub/btn_02", nullptr},
        {"hart_bar//btn_02", deepButton},
        {"//deep/btn_02", deepButton},
        {"menu/btn_02", nullptr}, // not a direct child of menu
        {"", nullptr},
        {"winsow", nullptr},
    };
    // The quotes in the message make a leading blank or an empty path visible when a case fails.
    for (const Case& c : cases) {
        EXPECT_EQ(root->getChildByPath(c.path), c.expect) << '"' << c.path << '"';
    }

    // Typed lookups: null when the match is of another type.
    EXPECT_EQ(root->getChildByPath<Button>("menu/group/btn_02"), second);
    // The path does lead to a node, but that node is a Label, so asking for a Button gives null.
    EXPECT_EQ(root->getChildByPath<Button>(" maidenclub/btn_02"), nullptr);
    EXPECT_EQ(root->getChildByPath<Label>(" maidenclub/btn_02"), label);
    EXPECT_EQ(group->getChildByName<Button>("btn_01"), first);
    EXPECT_EQ(group->getChildByName<Label>("btn_01"), nullptr);
}

TEST_F(NodeTest, TransformsGoThroughScaleRotationAnchorAndParents) {
    // A base node scaled like the game's margins: a 1136-high design area in a wider window, shifted
    // right by a horizontal offset.
    Node* base = Node::create();
    base->setScale(0.5f);
    base->setPosition(100.0f, 0.0f);
    Node* button = Node::create();
    button->setContentSize(Size(200.0f, 100.0f));
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    button->setPosition(320.0f, 568.0f);
    base->addChild(button);

    // The anchor puts the button's corner at (320 - 100, 568 - 50) = (220, 518) in the base.
    // Halving gives (110, 259), and the base's offset makes it (210, 259) in the world.
    expectNear(button->convertToWorldSpace(Vec2(0, 0)), Vec2(100 + (320 - 100) * 0.5f, (568 - 50) * 0.5f));
    expectNear(button->getWorldCenter(), Vec2(260.0f, 284.0f));
    // The way back from world to node space: the world centre becomes the middle of the unscaled
    // 200 by 100 box.
    expectNear(button->convertToNodeSpace(Vec2(260.0f, 284.0f)), Vec2(100.0f, 50.0f));
    EXPECT_TRUE(button->hitTest(Vec2(260.0f, 284.0f)));
    // In the world the button spans x 210 to 310 and y 259 to 309, so this point lies one unit
    // inside the lower left corner.
    EXPECT_TRUE(button->hitTest(Vec2(211.0f, 260.0f)));
    EXPECT_FALSE(button->hitTest(Vec2(205.0f, 284.0f))); // inside the unscaled box, outside the scaled one

    // The box is in the parent's space, so the base's scale and offset stay out of it: x starts at
    // 320 - 100 = 220 and the width is still 200, not 100.
    Rect box = button->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 220.0f);
    EXPECT_FLOAT_EQ(box.getMinY(), 518.0f);
    EXPECT_FLOAT_EQ(box.size.width, 200.0f);

    // Rotation is clockwise; a quarter turn swaps the box's sides.
    button->setRotation(90.0f);
    // The point lies 10 to the right of the centre. A clockwise quarter turn makes that 10
    // downwards, and the base's scale halves it to 5.
    expectNear(button->convertToWorldSpace(Vec2(110.0f, 50.0f)), Vec2(260.0f, 284.0f - 5.0f));
    Rect turned = button->getBoundingBox();
    EXPECT_NEAR(turned.size.width, 100.0f, 1e-3);
    EXPECT_NEAR(turned.size.height, 200.0f, 1e-3);

    // Scale X and Y apart.
    button->setRotation(0.0f);
    // The two factors act on separate sides: 200 * 2 = 400 wide and 100 * 0.5 = 50 high.
    button->setScaleX(2.0f);
    button->setScaleY(0.5f);
    EXPECT_FLOAT_EQ(button->getBoundingBox().size.width, 400.0f);
    EXPECT_FLOAT_EQ(button->getBoundingBox().size.height, 50.0f);

    // A node scaled to nothing (a popup about to grow) is hit nowhere.
    base->setScale(0.0f);
    // This is the base's own position, the single point onto which the whole subtree has shrunk,
    // and even there nothing is hit.
    EXPECT_FALSE(button->hitTest(Vec2(100.0f, 0.0f)));
    EXPECT_FALSE(button->hitTest(Vec2(260.0f, 284.0f)));
}

TEST_F(NodeTest, VisibilityOfAnAncestorHidesTheSubtree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setVisible(false);
    // isVisible() reports only the node's own flag, which hiding the parent does not touch;
    // isVisibleInTree() takes the ancestors into account.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
    parent->setVisible(true);
    EXPECT_TRUE(child->isVisibleInTree());
}

TEST_F(NodeTest, LifeCycleHooksFollowTheStage) {
    std::vector<std::string> journal;
    Scene* scene = Scene::create();
    director.runScene(scene);

    Hooked* parent = Hooked::create("parent", &journal);
    parent->addChild(Hooked::create("child", &journal));
    // Joining a parent that is itself off the stage runs no hooks.
    EXPECT_TRUE(journal.empty());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_EQ(journal,
              (std::vector<std::string>{"child enter", "parent enter", "child entered", "parent entered"}));

    journal.clear();
    // This reference carries the node through the time without a parent; it is given back once the
    // scene holds the node again.
    parent->retain();
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"child leaving", "parent leaving", "child exit", "parent exit"}));
    EXPECT_FALSE(parent->isRunning());

    journal.clear();
    scene->addChild(parent);
    parent->release();
    // Drops the enter lines of the second arrival, so that only the removal is compared.
    journal.clear();
    // Unlike the removal above, this one cleans up as well, and cleanup comes after the whole
    // subtree has exited.
    parent->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"child leaving", "parent leaving", "child exit",
                                                 "parent exit", "child cleanup", "parent cleanup"}));
}

TEST_F(NodeTest, DumpShowsTypesNamesAndVisibility) {
    Node* root = named("root");
    Button* button = Button::create();
    button->setName("btn_01");
    button->setTag(3);
    button->setVisible(false);
    root->addChild(button);
    // Each level is indented by two blanks. The root's line has no tag and no visibility mark,
    // while the button's shows both its tag and that it is hidden.
    EXPECT_EQ(root->dumpTree(), "Node \"root\" at (0, 0)\n  Button \"btn_01\" tag=3 hidden at (0, 0)\n");
}

// Makes its own director instead of using the fixture, because the window size has to be known
// before the scene is created.
TEST(SceneTest, SpansTheWindowInDesignPoints) {
    TestDirector wide(1280.0f, 1136.0f);
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Size(1280.0f, 1136.0f));
    expectNear(scene->convertToWorldSpace(Vec2(10.0f, 20.0f)), Vec2(10.0f, 20.0f));
}
