/*
 * Maps node types to their names and back, and gives each type its starting anchor. Both lookups
 * walk one shared table from the top, so a new row there works in both directions.
 */
#include "engine/NodeDescription.h"

namespace engine {
namespace {

struct TypeName {
    NodeDescription::Type type;
    const char* name;
};

// Layout has two rows: typeFromName takes "Layout" and "Panel" alike, while typeName stops at the
// first match and so gives "Layout". Swapping these rows would change that result.
const TypeName kTypeNames[] = {
    {NodeDescription::Type::Node, "Node"},
    {NodeDescription::Type::Sprite, "Sprite"},
    {NodeDescription::Type::Text, "Text"},
    {NodeDescription::Type::BitmapText, "BitmapText"},
    {NodeDescription::Type::Button, "Button"},
    {NodeDescription::Type::Layout, "Layout"},
    {NodeDescription::Type::Layout, "Panel"},
    {NodeDescription::Type::ImageView, "ImageView"},
    {NodeDescription::Type::LoadingBar, "LoadingBar"},
    {NodeDescription::Type::Particle, "Particle"},
    {NodeDescription::Type::ListView, "ListView"},
    {NodeDescription::Type::ScrollView, "ScrollView"},
    {NodeDescription::Type::PageView, "PageView"},
    {NodeDescription::Type::FileNode, "FileNode"},
};

} // namespace

const char* NodeDescription::typeName(Type type) {
    for (const auto& t : kTypeNames) {
        if (t.type == type) {
            return t.name;
        }
    }
    return "Node";
}

// The match is exact, including case. On an unknown name out is left as it was.
bool NodeDescription::typeFromName(const std::string& name, Type& out) {
    for (const auto& t : kTypeNames) {
        if (name == t.name) {
            out = t.type;
            return true;
        }
    }
    return false;
}

// Types not listed, among them Node and FileNode, get the bottom left.
NodeDescription::Vec2 NodeDescription::defaultAnchor(Type type) {
    switch (type) {
    case Type::Sprite:
    case Type::Text:
    case Type::BitmapText:
    case Type::Button:
    case Type::ImageView:
    case Type::LoadingBar:
    case Type::Particle:
        return {0.5f, 0.5f};
    default:
        break;
    }
    return {0, 0};
}

} // namespace engine
