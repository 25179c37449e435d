/*
 * Covers the tree operations: adding, finding, reordering and removing children, and what a
 * removal does to references, actions and timers. Path lookups run against one tree in which names
 * repeat on purpose, so that the search order decides the result. The last test checks that a
 * layer takes its size from the window at the moment it is created.
 */
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using engine::Node;

namespace {

// Stands in for a widget type that a later layer adds.
class FakeButton : public Node {
public:
    ENGINE_CREATE_FUNC(FakeButton)
};

// Adds the node to its parent at once, so the order of the calls is the order of insertion.
Node* named(Node* parent, const std::string& name, int z = 0) {
    Node* node = Node::create();
    parent->addChild(node, z, name);
    return node;
}

std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> result;
    for (Node* node : nodes) {
        result.push_back(node->getName());
    }
    return result;
}

class NodeTreeTest : public EngineTest {};

TEST_F(NodeTreeTest, ChildrenByNameTagAndOrder) {
    Node* root = Node::create();
    Node* a = named(root, "a", 5);
    Node* b = Node::create();
    // The integer is a tag, so this child has no name and appears as an empty string in the list
    // of names below.
    root->addChild(b, -1, 42);
    Node* c = named(root, "c", 5);

    EXPECT_EQ(root->getChildByName("a"), a);
    EXPECT_EQ(root->getChildByTag(42), b);
    EXPECT_EQ(b->getParent(), root);
    EXPECT_EQ(a->getLocalZOrder(), 5);
    // getChildren() is in order of insertion here although "b" has the lowest z; sorting shows
    // only in the draw order.
    EXPECT_EQ(names(root->getChildren().data()), (std::vector<std::string>{"a", "", "c"}));
    // Draw order: z first, then the order of insertion.
    EXPECT_EQ(root->getChildrenInDrawOrder(), (std::vector<Node*>{b, a, c}));

    root->reorderChild(a, 5); // reordering counts as arriving again
    EXPECT_EQ(root->getChildrenInDrawOrder(), (std::vector<Node*>{b, c, a}));

    root->removeChildByTag(42);
    // The removed child no longer points at its old parent.
    EXPECT_EQ(b->getParent(), nullptr);
    root->removeChildByName("c");
    EXPECT_EQ(root->getChildrenCount(), 1u);
    a->removeFromParent();
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, RemovedChildIsFreedWithTheLastReference) {
    // Reports its own destruction through a flag outside the node, since the node cannot be asked
    // once it is gone. The pointer must be set before the node dies, because the destructor writes
    // through it unchecked.
    struct Tracked : Node {
        bool* freed = nullptr;
        ~Tracked() override { *freed = true; }
    };
    bool freed = false;
    Node* root = Node::create();
    // Made with new rather than create(), so no autorelease is pending that could delay the
    // destructor. The count goes from 1 to 2 with addChild(), back to 1 with release(), and to 0
    // when the children are removed.
    auto* child = new Tracked();
    child->freed = &freed;
    root->addChild(child);
    child->release(); // the parent holds the only reference now
    root->removeAllChildren();
    EXPECT_TRUE(freed);
}

TEST_F(NodeTreeTest, RemovingWithCleanupStopsActionsAndTimersWithoutItTheyStay) {
    auto* scene = engine::Scene::create();
    runScene(scene);
    Node* kept = named(scene, "kept");
    Node* cleaned = named(scene, "cleaned");
    // Both nodes get the same action and timer, so the cleanup flag is the only difference between
    // them. No frame passes before the checks, so the action cannot have run out by itself.
    for (Node* node : {kept, cleaned}) {
        node->runAction(engine::DelayTime::create(5));
        node->schedule([](float) {}, 1.0f, "tick");
        // Keeps the nodes alive after the scene drops them, so that they can still be asked; the
        // releases at the end balance it.
        node->retain();
    }
    scene->removeChild(kept, false);
    scene->removeChild(cleaned, true);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(kept->isScheduled("tick"));
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(cleaned->isScheduled("tick"));
    kept->release();
    cleaned->release();
}

TEST_F(NodeTreeTest, PathSearch) {
    // root
    // +- " maidenclub"
    // |  +- group
    // |     +- btn_01 (FakeButton)
    // +- popup
    //    +- group
    //    |  +- inner
    //    |     +- btn_02 (FakeButton)
    //    +- btn_01 (plain node)
    //    +- hart_bar
    Node* root = Node::create();
    Node* club = named(root, " maidenclub");
    Node* clubGroup = named(club, "group");
    auto* clubButton = FakeButton::create();
    clubGroup->addChild(clubButton, 0, "btn_01");
    Node* popup = named(root, "popup");
    Node* group = named(popup, "group");
    Node* inner = named(group, "inner");
    auto* button2 = FakeButton::create();
    inner->addChild(button2, 0, "btn_02");
    Node* plainBtn = named(popup, "btn_01");
    Node* bar = named(popup, "hart_bar");

    struct Case {
        const char* path;
        Node* expect;
    };
    // For "//group/inner/btn_02" the club's group is met first but has no child "inner", so the
    // search must go on to the popup's group instead of giving up.
    const Case cases[] = {
        {"popup", popup},
        {"popup/group/inner", inner},
        {"popup/hart_bar", bar},
        {"hart_bar", nullptr},             // a plain name is a direct child only
        {"//hart_bar", bar},               // anywhere below
        {"//btn_01", clubButton},          // pre-order: the first subtree comes first
        {"popup//btn_01", plainBtn},       // "//" inside a path searches below that node
        {"//group/inner/btn_02", button2}, // a path after "//": the first "group" that has it
        {" maidenclub/group", clubGroup},  // names match exactly, blanks included
        {"maidenclub/group", nullptr},
        {"//hart_ba", nullptr},
        {"popup/missing/x", nullptr},
        {"", nullptr},
    };
    // Each lookup starts at root, and the path goes into the message to name the failing case.
    for (const Case& c : cases) {
        EXPECT_EQ(root->getChildByPath(c.path), c.expect) << c.path;
    }

    // The typed form returns the button itself, found three levels below the popup's parent
    // through its group and inner node.
    EXPECT_EQ(root->getChildByPath<FakeButton>("//btn_02"), button2);
    EXPECT_EQ(popup->getChildByPath<FakeButton>("btn_01"), nullptr) << "found, but not a button";
    EXPECT_EQ(popup->getChildByName<FakeButton>("btn_01"), nullptr);
}

TEST_F(NodeTreeTest, AddingAChildThatHasAParentIsRefusedAndLogged) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = named(first, "child");
    // The call neither moves the child nor shares it: the first parent keeps it and the second
    // stays empty. To move a node, take it off its old parent first.
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_EQ(log.failuresIn("addChild"), 1);
}

} // namespace

// The window in design points, as the game sees it.
TEST_F(NodeTreeTest, LayerCoversTheWindowItWasMadeFor) {
    // Two sizes of different shape show that the layer follows the window and not a fixed size.
    const std::pair<float, float> windows[] = {{640, 1136}, {1080, 1920}};
    for (const auto& [width, height] : windows) {
        // Has to come before the layer is created, since the size is compared with that of the
        // window at this moment.
        setWindowSize(width, height);
        // The expected size is read back from the director rather than taken from the table,
        // because the layer is measured in the director's design points.
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        engine::Layer* layer = engine::Layer::create();
        ASSERT_NE(layer, nullptr);
        EXPECT_FLOAT_EQ(layer->getContentSize().width, window.width) << width;
        EXPECT_FLOAT_EQ(layer->getContentSize().height, window.height) << width;
        EXPECT_EQ(layer->getPosition(), engine::Vec2(0, 0));
        EXPECT_STREQ(layer->getTypeName(), "Layer");
    }
}
