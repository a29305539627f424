// Node: the element of the scene graph.
//
// Children are drawn in order of local z-order, then of insertion. Position is where the anchor
// point sits in the parent's space; rotation is in degrees, clockwise; transforms are 4x4 so a
// turn about the y axis (rotation 3-D) shows as a card flip. Opacity and colour cascade to the
// children only when the parent enables cascading. A node's actions and schedules are paused
// until it enters a running scene and paused again when it leaves; cleanup() stops them for the
// whole subtree.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/Repeat.h"

namespace engine {

class Action;
class DrawSignature;
class FlattenNode;
class Renderer;
class Scheduler;
class ActionManager;
class EventDispatcher;

enum NodeFlags : uint32_t {
    kTransformDirty = 1u << 0,
};

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    virtual bool init();
    ~Node() override;

    // ---- hierarchy -------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    // Direct children only.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Itself or the first match depth-first in child order.
    Node* findByName(const std::string& name);
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Sorts children by z-order then insertion; done lazily before each visit.
    void sortAllChildren();

    // ---- identity --------------------------------------------------------------------------
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // Short type name for debugging and tree dumps ("Node", "Sprite", "Button" ...).
    virtual const char* typeName() const { return "Node"; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // ---- transform -------------------------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionZ(float z) { positionZ_ = z; markTransformDirty(); }
    float getPositionZ() const { return positionZ_; }
    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const { return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height}; }
    // When set, position places the node's origin rather than its anchor (layers and scenes).
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; markTransformDirty(); }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    virtual void setScaleX(float s) { scaleX_ = s; markTransformDirty(); }
    virtual void setScaleY(float s) { scaleY_ = s; markTransformDirty(); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees) { rotation3D_.z = degrees; markTransformDirty(); }
    float getRotation() const { return rotation3D_.z; }
    // Degrees about x, y and z (z is the same as setRotation).
    virtual void setRotation3D(const Vec3& degrees) { rotation3D_ = degrees; markTransformDirty(); }
    const Vec3& getRotation3D() const { return rotation3D_; }
    void setSkewX(float degrees) { skewX_ = degrees; markTransformDirty(); }
    void setSkewY(float degrees) { skewY_ = degrees; markTransformDirty(); }
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // Computed again only after a change (a dirty flag), in closed form unless turned in 3-D.
    const Mat4& getNodeToParentTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // Relative to the anchor point instead of the origin.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
    Vec2 convertToWorldSpaceAR(const Vec2& local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    // The content rectangle in world space.
    Rect getWorldBoundingBox() const;

    // ---- visibility, opacity and colour ----------------------------------------------------
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // ---- actions ---------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- schedules -------------------------------------------------------------------------
    // Calls update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // interval 0 = every frame; repeat = extra runs after the first (kRepeatForever for ever).
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses / resumes this node's actions and schedules (not the children's).
    void pause();
    void resume();

    // ---- life cycle ------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules of the whole subtree and drops its event listeners.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    void setOnEnterCallback(std::function<void()> cb) { onEnterCallback_ = std::move(cb); }
    void setOnExitCallback(std::function<void()> cb) { onExitCallback_ = std::move(cb); }

    // ---- drawing ---------------------------------------------------------------------------
    virtual void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags);
    virtual void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {}
    // The model-view transform of the last visit (used by draw-time code such as clipping).
    const Mat4& getModelViewTransform() const { return modelView_; }

    // Walks the subtree in draw order, calling fn(node) for each visible node.
    void walkVisibleInDrawOrder(const std::function<void(Node*)>& fn);
    // What draw() depends on beyond the node's transform, opacity and colour (DrawSignature.h):
    // a type that draws adds its picture's state and declares its quads. Node draws nothing.
    virtual void addDrawSignature(DrawSignature& sig, const Mat4& world) const {}
    // Whether visit() is Node's own: the children below z 0, draw(), the rest, and nothing else
    // (no clipping around them), so a FlattenNode may draw the parts one by one.
    virtual bool hasPlainVisit() const { return true; }

protected:
    void markTransformDirty() { transformDirty_ = true; }
    // modelView_ for this visit: multiplied again only when the node's own transform or the
    // parent's changed since the last visit. Every visit override starts with it.
    const Mat4& updateModelView(const Mat4& parentTransform);
    virtual void onChildAdded(Node* child) {}
    void insertChild(Node* child, int z);
    void detachChild(Node* child, size_t index, bool cleanup);

    // What every frame's visit reads comes first, together: with thousands of nodes a frame
    // costs about as many cache lines as it touches.
    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int localZOrder_ = 0;
    bool visible_ = true;
    bool reorderDirty_ = false;
    bool running_ = false;
    bool ignoreAnchor_ = false;
    mutable bool transformDirty_ = true;
    mutable bool transformChanged_ = true;  // transform_ was computed again since modelView_
    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    Vec2 position_;
    float positionZ_ = 0;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    Vec3 rotation3D_;
    float skewX_ = 0, skewY_ = 0;
    mutable bool transformFlat_ = true;  // transform_ has no 3-D turn (x, y rows untouched by z)
    bool modelViewFlat_ = true;
    // modelView_ was made from the parent's modelView_ of this stamp (0: from parentSeen_).
    uint64_t parentStampSeen_ = 0;
    uint64_t modelViewStamp_ = 0;  // taken fresh from a global counter at every change
    mutable Mat4 transform_;
    Mat4 modelView_;  // written by updateModelView only: children trust its stamp

    // The parent transform of a visit from outside the tree (the director, a render texture ...).
    std::unique_ptr<Mat4> parentSeen_;
    std::string name_;
    int tag_ = kInvalidTag;
    uint64_t orderOfArrival_ = 0;
    void* userData_ = nullptr;
    // Draws its children's parts through their own model-view updates.
    friend class FlattenNode;
    // Touch dispatch bookkeeping: listeners on this node, and where the last walk met it.
    friend class EventDispatcher;
    uint32_t listenerCount_ = 0;
    uint64_t eventStamp_ = 0;
    uint64_t eventOrder_ = 0;
    std::function<void()> onEnterCallback_, onExitCallback_;

    // Always the current director's: a director reset (tests, tear-down) must not leave stale pointers.
    static Scheduler& scheduler();
    static ActionManager& actionManager();
};

}  // namespace engine
