#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {

// One node of a layout file as the file describes it, before any engine node exists. Fields that a type
// doesn't use keep their defaults. assets/README.md documents the JSON each field comes from.
class NodeDescription {
public:
    enum class Type {
        Node,
        Sprite,
        Text,
        BitmapText,
        Button,
        Layout,
        ImageView,
        LoadingBar,
        Particle,
        ListView,
        ScrollView,
        PageView,
        FileNode,
    };
    using Vec2 = std::array<float, 2>;
    using Color3 = std::array<int, 3>;

    static const char* typeName(Type type);
    // Accepts the names of assets/README.md ("Panel" is "Layout"); false for an unknown name.
    static bool typeFromName(const std::string& name, Type& out);
    // Sprites, texts, buttons and image views sit on their centre; containers on their bottom left.
    static Vec2 defaultAnchor(Type type);

    Type type = Type::Node;
    std::string name;
    int tag = -1;
    Vec2 position{0, 0};
    Vec2 anchor{0, 0};
    Vec2 size{0, 0};
    Vec2 scale{1, 1};
    float rotation = 0;
    int zOrder = 0;
    bool visible = true;
    int opacity = 255;
    Color3 color{255, 255, 255};
    bool touchEnabled = false;

    // Sprite, ImageView, LoadingBar, Layout (background picture): a file, or a named sprite frame.
    std::string picture;
    std::string frame;

    // Text, BitmapText, Button title.
    std::string text;
    std::string font;
    float fontSize = 20;
    Vec2 area{0, 0};
    std::string hAlign = "left";
    std::string vAlign = "top";
    Color3 textColor{255, 255, 255};
    int outlineSize = 0;
    Color3 outlineColor{0, 0, 0};

    // Button: three pictures (files or frame names) and a title drawn with font and fontSize.
    std::string title;
    std::string normal;
    std::string pressed;
    std::string disabled;
    bool scale9 = false;

    // Layout background: none, a solid colour or a vertical gradient.
    std::string backgroundType = "none"; // "none", "solid", "gradient"
    Color3 backgroundColor{255, 255, 255};
    Color3 gradientStart{255, 255, 255};
    Color3 gradientEnd{0, 0, 0};
    int backgroundOpacity = 255;
    bool clipping = false;

    // LoadingBar.
    float percent = 100;
    std::string barDirection = "left"; // fills from the left or from the right

    // Particle (a property-list file) and FileNode (a nested layout file).
    std::string file;

    // ListView, ScrollView, PageView.
    std::string direction = "vertical";
    Vec2 innerSize{0, 0};
    float itemMargin = 0;
    bool scrollBar = true;
    bool bounce = false;

    std::vector<NodeDescription> children;
};

} // namespace engine
