/*
 * Turns parsed layout descriptions into live engine nodes. createNode and createTimeline both take
 * their file from the shared cache, so a tree and its timeline cost one parse. build and make call
 * each other: make picks the engine class and sets what is special to it, then build applies the
 * common properties and adds the children. A file node sends make back into build with the other
 * file's root and a depth one higher, so depth counts nested files, not tree levels.
 */
#include "engine/LayoutLoader.h"

#include "engine/ActionPlayer.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/LayoutFileCache.h"
#include "engine/ListView.h"
#include "engine/LoadingBar.h"
#include "engine/Log.h"
#include "engine/NodeDescription.h"
#include "engine/PageView.h"
#include "engine/ParticleSystem.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Text.h"
#include "engine/TimelineAction.h"

namespace engine {

namespace {

// Nested files deeper than this are taken for a loop of files including each other.
constexpr int kMaxDepth = 16;

// Channels are clamped before the cast, as a plain cast to uint8_t would wrap: 300 becomes 255
// here rather than 44, and -5 becomes 0.
Color3B color(const NodeDescription::Color3& c) {
    auto channel = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return Color3B(channel(c[0]), channel(c[1]), channel(c[2]));
}

Size size(const NodeDescription::Vec2& v) {
    return Size(v[0], v[1]);
}

// Zero by zero counts as no size given. One nonzero side is enough, so 200 by 0 is applied as it
// stands.
bool hasSize(const NodeDescription::Vec2& v) {
    return v[0] != 0 || v[1] != 0;
}

// A picture name is a frame when a loaded sprite sheet knows it, else a file.
Widget::TextureResType resType(const std::string& name) {
    return SpriteFrameCache::getInstance()->getSpriteFrameByName(name) ? Widget::TextureResType::PLIST
                                                                       : Widget::TextureResType::LOCAL;
}

Label::HAlign hAlign(const std::string& name) {
    return TextPainter::hAlignFromName(name);
}

Label::VAlign vAlign(const std::string& name) {
    return TextPainter::vAlignFromName(name);
}

// Unknown or empty names fall to vertical.
ScrollView::Direction direction(const std::string& name) {
    return name == "horizontal" ? ScrollView::Direction::HORIZONTAL
           : name == "both"     ? ScrollView::Direction::BOTH
                                : ScrollView::Direction::VERTICAL;
}

} // namespace

Node* LayoutLoader::createNode(const std::string& filename) {
    // This local pointer keeps the description alive while build walks it by reference.
    auto file = LayoutFileCache::getInstance()->load(filename);
    if (!file) {
        return nullptr;
    }
    Node* root = build(file->root(), 0);
    // Registration takes the finished tree and happens only here; trees of nested files aren't
    // registered under their own file names.
    ActionPlayer::getInstance()->registerTree(filename, root);
    return root;
}

TimelineAction* LayoutLoader::createTimeline(const std::string& filename) {
    auto file = LayoutFileCache::getInstance()->load(filename);
    return file ? TimelineAction::create(file) : nullptr;
}

// Only settings special to a type belong here, since build applies size, placement and colour
// afterwards and would overwrite them. A null result is replaced by build with an empty node.
Node* LayoutLoader::make(const NodeDescription& d, int depth) {
    using Type = NodeDescription::Type;
    switch (d.type) {
    case Type::Node:
        return Node::create();
    case Type::Sprite: {
        Sprite* sprite = nullptr;
        // A frame name takes precedence, and the picture file isn't tried when that frame turns
        // out to be unknown.
        if (!d.frame.empty()) {
            sprite = Sprite::createWithSpriteFrameName(d.frame);
        } else if (!d.picture.empty()) {
            sprite = Sprite::create(d.picture);
        }
        // A sprite without a known picture still stands, as a placeholder of the usual size.
        return sprite ? sprite : Sprite::createWithTexture(Texture2D::createPlaceholder(d.frame + d.picture));
    }
    case Type::Text: {
        Text* text = Text::create();
        text->setFontName(d.font);
        text->setFontSize(d.fontSize);
        text->setTextAreaSize(size(d.area));
        text->setTextHorizontalAlignment(hAlign(d.hAlign));
        text->setTextVerticalAlignment(vAlign(d.vAlign));
        text->setTextColor(color(d.textColor));
        if (d.outlineSize > 0) {
            text->enableOutline(color(d.outlineColor), d.outlineSize);
        }
        text->setString(d.text);
        return text;
    }
    case Type::BitmapText: {
        // Only the width of the area is passed on; its height has no effect here.
        Label* label = Label::createWithBMFont(d.font, "", hAlign(d.hAlign), d.area[0]);
        label->setBMFontSize(d.fontSize);
        label->setTextColor(color(d.textColor));
        label->setString(d.text);
        return label;
    }
    case Type::Button: {
        Button* button = Button::create();
        button->setScale9Enabled(d.scale9);
        button->loadTextureNormal(d.normal, resType(d.normal));
        button->loadTexturePressed(d.pressed, resType(d.pressed));
        button->loadTextureDisabled(d.disabled, resType(d.disabled));
        if (!d.title.empty()) {
            button->setTitleText(d.title);
            button->setTitleFontSize(d.fontSize);
            button->setTitleColor(color(d.textColor));
            if (!d.font.empty()) {
                button->setTitleFontName(d.font);
            }
        }
        return button;
    }
    case Type::Layout: {
        Layout* layout = Layout::create();
        if (d.backgroundType == "solid") {
            layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        } else if (d.backgroundType == "gradient") {
            layout->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
        }
        layout->setBackGroundColor(color(d.backgroundColor));
        layout->setBackGroundColor(color(d.gradientStart), color(d.gradientEnd));
        layout->setBackGroundColorOpacity(static_cast<uint8_t>(d.backgroundOpacity));
        if (!d.picture.empty()) {
            layout->setBackGroundImage(d.picture, resType(d.picture));
        }
        layout->setClippingEnabled(d.clipping);
        return layout;
    }
    case Type::ImageView: {
        ImageView* view = ImageView::create();
        // There is no resType lookup for this type: the field the name came from decides between
        // frame and file.
        const std::string& name = d.frame.empty() ? d.picture : d.frame;
        view->loadTexture(name,
                          d.frame.empty() ? Widget::TextureResType::LOCAL : Widget::TextureResType::PLIST);
        return view;
    }
    case Type::LoadingBar: {
        LoadingBar* bar = LoadingBar::create();
        bar->loadTexture(d.picture, resType(d.picture));
        bar->setPercent(d.percent);
        bar->setDirection(d.barDirection == "right" ? LoadingBar::Direction::RIGHT
                                                    : LoadingBar::Direction::LEFT);
        return bar;
    }
    case Type::Particle: {
        ParticleSystem* particle = ParticleSystem::create(d.file);
        return particle ? particle : ParticleSystem::create();
    }
    case Type::ListView: {
        ListView* list = ListView::create();
        list->setDirection(direction(d.direction));
        list->setItemsMargin(d.itemMargin);
        list->setScrollBarEnabled(d.scrollBar);
        list->setBounceEnabled(d.bounce);
        return list;
    }
    case Type::ScrollView: {
        ScrollView* scroll = ScrollView::create();
        scroll->setDirection(direction(d.direction));
        scroll->setScrollBarEnabled(d.scrollBar);
        scroll->setBounceEnabled(d.bounce);
        return scroll;
    }
    case Type::PageView: {
        // Pages always turn sideways: the schema's default direction is the lists' vertical.
        return PageView::create();
    }
    case Type::FileNode: {
        // The top file has depth 0, so a file at depth 15 may still load one at 16, while file
        // nodes inside that one become empty nodes. Without the limit a file that includes itself
        // would recurse until the stack ran out.
        if (depth >= kMaxDepth) {
            Log::print(LogPriority::Error, "LayoutLoader", "%s: layout files nest too deep (a loop?)",
                       d.file.c_str());
            return Node::create();
        }
        auto file = LayoutFileCache::getInstance()->load(d.file);
        return file ? build(file->root(), depth + 1) : Node::create();
    }
    }
    return Node::create();
}

// Children are built with their parent's depth, as they come from the same file. The node is
// returned without being attached to anything, which ListView::insertCustomItem requires of a new
// item.
Node* LayoutLoader::build(const NodeDescription& d, int depth) {
    Node* node = make(d, depth);
    if (!node) {
        Log::print(LogPriority::Error, "LayoutLoader", "can't make node \"%s\" of type %s", d.name.c_str(),
                   NodeDescription::typeName(d.type));
        node = Node::create();
    }
    // For a file node, the node made is the root of another file and already carries that file's
    // values. Its tag and anchor survive unless the file node states its own: a tag other than -1,
    // or an anchor other than the default of its type. Name, position, scale and visibility are
    // replaced in any case.
    const bool nested = d.type == NodeDescription::Type::FileNode;
    node->setName(d.name);
    if (d.tag != -1 || !nested) {
        node->setTag(d.tag);
    }
    if (!nested || d.anchor != NodeDescription::defaultAnchor(d.type)) {
        node->setAnchorPoint(Vec2(d.anchor[0], d.anchor[1]));
    }
    // Without a given size the node keeps the one make left it with.
    if (hasSize(d.size)) {
        node->setContentSize(size(d.size));
    }
    node->setPosition(d.position[0], d.position[1]);
    node->setScale(d.scale[0], d.scale[1]);
    node->setRotation(d.rotation);
    node->setLocalZOrder(d.zOrder);
    node->setVisible(d.visible);
    node->setOpacity(static_cast<uint8_t>(d.opacity < 0 ? 0 : d.opacity > 255 ? 255 : d.opacity));
    node->setColor(color(d.color));
    auto* widget = dynamic_cast<Widget*>(node);
    // Scroll views, lists included, keep the touch setting they were created with, whatever the
    // description says.
    if (widget && !dynamic_cast<ScrollView*>(node)) {
        widget->setTouchEnabled(d.touchEnabled);
    }
    if (auto* scroll = dynamic_cast<ScrollView*>(node); scroll && hasSize(d.innerSize)) {
        scroll->setInnerContainerSize(size(d.innerSize));
        scroll->jumpToTop();
    }
    auto* list = dynamic_cast<ListView*>(node);
    auto* pages = dynamic_cast<PageView*>(node);
    for (const NodeDescription& childDescription : d.children) {
        Node* child = build(childDescription, depth);
        auto* childWidget = dynamic_cast<Widget*>(child);
        // Only widgets can be items or pages; other nodes become plain children. In a list, the
        // position just set on the child is replaced by the list's own layout.
        if (list && childWidget) {
            list->pushBackCustomItem(childWidget);
        } else if (pages && childWidget) {
            pages->addPage(childWidget);
        } else {
            node->addChild(child, childDescription.zOrder);
        }
    }
    if (list) {
        // Each added item changes the inner container's length, so the jump waits until the last
        // one is in.
        list->jumpToTop();
    }
    return node;
}

} // namespace engine
