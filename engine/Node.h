#pragma once

#include "engine/AffineTransform.h"
#include "engine/Color3B.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/RefList.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Canvas;
class Scene;
class Touch;

// A node of the scene graph: children with z order, tag and name; a transform; life-cycle hooks; its own
// timers and actions, which run only while the node is on the stage (those set earlier wait for it).
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    ENGINE_CREATE_FUNC(Node)
    ~Node() override;

    virtual bool init();

    // --- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);

    // Direct children only; the first in insertion order wins. Containers that keep their children in an
    // inner node (scroll views) search there.
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    // A plain name (a direct child), a path "a/b" walked child by child, or "//name" for the first
    // descendant of that name in depth-first pre-order; "//" may also start or sit inside a path.
    Node* getChildByPath(const std::string& path) const;
    // The same, as a given type: null when nothing matches or the node found is of another type.
    template <class T> T* getChildByPath(const std::string& path) const {
        return dynamic_cast<T*>(getChildByPath(path));
    }
    template <class T> T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }

    // In insertion order.
    const RefList<Node>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // By local z order, then by the order they were added or reordered: the order they are drawn and
    // the reverse of the order they are hit.
    const std::vector<Node*>& getChildrenInDrawOrder() const;
    Node* getParent() const { return parent_; }
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- geometry and look
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    // The X scale; the uniform scale when both are equal.
    float getScale() const { return scaleX_; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible together with every ancestor.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    // The content rectangle mapped into the parent's space.
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // Whether a point of the stage lies on the node's content rectangle, through every transform above.
    bool hitTest(const Vec2& worldPoint) const;
    // The centre of the content rectangle (or the node's origin when it has no size) on the stage.
    Vec2 getWorldCenter() const;

    // --- life cycle; overrides call the base first
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of the node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- timers (see Scheduler for the taken-key and next-frame rules)
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame; lower priorities first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Holds the node's timers and actions without leaving the stage.
    void pause();
    void resume();

    // --- actions
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- drawing and the tree dump (captures draw; nothing is drawn per frame)
    // The node's own content in its local space, (0, 0)-(content size); opacity 0..1 includes the
    // ancestors'.
    virtual void draw(Canvas& canvas, float opacity) const;
    // A rectangle in local space that clips the children (and touches on them); false when none.
    virtual bool getClipRect(Rect& localRect) const;
    virtual const char* getTypeName() const { return "Node"; }
    // What a person reads on the node (a label's text, a button's title), for the tree dump.
    virtual std::string getDumpText() const { return std::string(); }

    // Any object the node keeps a reference to for its owner.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

protected:
    Node();

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    static Node* resolvePath(const Node* from, const std::vector<std::pair<bool, std::string>>& steps,
                             size_t index);

    Node* parent_ = nullptr;
    RefList<Node> children_;
    mutable std::vector<Node*> drawOrder_;
    mutable bool drawOrderDirty_ = true;
    uint64_t orderOfArrival_ = 0;
    int localZOrder_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;

    bool running_ = false;
    bool transitionFinished_ = false;
    Ref* userObject_ = nullptr;
};

} // namespace engine
