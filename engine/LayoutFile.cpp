/*
 * Turns the JSON text of a layout into a LayoutFile with a node tree and a timeline, or into null
 * with one log line. parse first checks the raw bytes, the JSON syntax, the format and the
 * version, returning at the first mismatch. A Reader then walks the root node and the timeline,
 * copying values into the descriptions it is given; an absent key leaves the default in place.
 * Problems go through fail, which keeps the first one, and parse discards the partly filled file
 * if any was recorded.
 */
#include "engine/LayoutFile.h"

#include "engine/Log.h"

#include <picojson.h>

namespace engine {
namespace {

constexpr const char* kTag = "engine layout";

using Object = picojson::object;

// Collects the first problem and where it was; parsing goes on but the file is refused at the end.
struct Reader {
    std::string source;
    // Empty means no problem so far; parse tests exactly this to accept or refuse the file.
    std::string error;

    void fail(const std::string& where, const std::string& what) {
        // The first problem wins, since later ones may just follow from it. The ": " keeps error
        // non-empty even when where is empty, as it is for a missing root.
        if (error.empty()) {
            error = where + ": " + what;
        }
    }

    // Null means the key is absent. A JSON null is a present value, so it fails the callers' type
    // checks instead of counting as absent. The pointer leads into the parsed document and must
    // not outlive it.
    const picojson::value* field(const Object& o, const char* key) {
        auto it = o.find(key);
        return it == o.end() ? nullptr : &it->second;
    }

    // Writes out only when the key is present with the right type, so whatever the caller put
    // there beforehand serves as the default. The other typed readers below follow the same rule.
    void number(const Object& o, const char* key, float& out, const std::string& where) {
        if (auto* v = field(o, key)) {
            if (v->is<double>()) {
                out = static_cast<float>(v->get<double>());
            } else {
                fail(where, std::string("\"") + key + "\" must be a number");
            }
        }
    }

    void integer(const Object& o, const char* key, int& out, const std::string& where) {
        // Seeding f with the current value keeps the default when the key is absent. Fractions are
        // cut toward zero (2.9 gives 2, -2.9 gives -2), and passing through float keeps whole
        // numbers exact up to 16777216.
        float f = static_cast<float>(out);
        number(o, key, f, where);
        out = static_cast<int>(f);
    }

    void boolean(const Object& o, const char* key, bool& out, const std::string& where) {
        if (auto* v = field(o, key)) {
            if (v->is<bool>()) {
                out = v->get<bool>();
            } else {
                fail(where, std::string("\"") + key + "\" must be true or false");
            }
        }
    }

    void text(const Object& o, const char* key, std::string& out, const std::string& where) {
        if (auto* v = field(o, key)) {
            if (v->is<std::string>()) {
                out = v->get<std::string>();
            } else {
                fail(where, std::string("\"") + key + "\" must be a string");
            }
        }
    }

    // Needs an array of exactly count numbers. On false, out may be partly written: [1, "a"] with
    // count 2 stores the 1 and then stops. Callers must therefore record a failure or read into a
    // temporary.
    bool numbers(const picojson::value& v, float* out, size_t count) {
        if (!v.is<picojson::array>() || v.get<picojson::array>().size() != count) {
            return false;
        }
        const auto& a = v.get<picojson::array>();
        for (size_t i = 0; i < count; ++i) {
            if (!a[i].is<double>()) {
                return false;
            }
            out[i] = static_cast<float>(a[i].get<double>());
        }
        return true;
    }

    void vec2(const Object& o, const char* key, NodeDescription::Vec2& out, const std::string& where) {
        if (auto* v = field(o, key)) {
            if (!numbers(*v, out.data(), 2)) {
                fail(where, std::string("\"") + key + "\" must be [x, y]");
            }
        }
    }

    void color(const Object& o, const char* key, NodeDescription::Color3& out, const std::string& where) {
        if (auto* v = field(o, key)) {
            // Read as floats first because numbers() writes floats, while the description stores
            // whole channels; a bad array leaves out unchanged.
            float rgb[3];
            if (!numbers(*v, rgb, 3)) {
                fail(where, std::string("\"") + key + "\" must be [r, g, b]");
                return;
            }
            for (int i = 0; i < 3; ++i) {
                out[i] = static_cast<int>(rgb[i]);
            }
        }
    }

    // Fills out from one JSON object and then recurses into its children. The order matters at the
    // start: type and name come first, because the error path and the default anchor depend on
    // them.
    void node(const picojson::value& v, NodeDescription& out, const std::string& parentWhere) {
        if (!v.is<Object>()) {
            fail(parentWhere, "a node must be an object");
            return;
        }
        const Object& o = v.get<Object>();
        // An object without "type" becomes a plain Node.
        std::string typeName = "Node";
        text(o, "type", typeName, parentWhere);
        text(o, "name", out.name, parentWhere);
        // Names build up a path for messages: a root "panel" with a child "title" reports problems
        // in the child under "/panel/title". Problems with type or name themselves are reported
        // under the parent's path, as this one doesn't exist yet.
        const std::string where = parentWhere + "/" + out.name;
        if (!NodeDescription::typeFromName(typeName, out.type)) {
            fail(where, "unknown node type \"" + typeName + "\"");
            return;
        }
        // Must come after the type is known and before "anchor" is read; the other way round, the
        // default would overwrite the anchor in the file.
        out.anchor = NodeDescription::defaultAnchor(out.type);
        integer(o, "tag", out.tag, where);
        vec2(o, "position", out.position, where);
        vec2(o, "anchor", out.anchor, where);
        vec2(o, "size", out.size, where);
        // A single number scales both axes, so 0.5 means {0.5, 0.5}; anything else must be a pair
        // such as [1, 2].
        if (auto* s = field(o, "scale")) {
            if (s->is<double>()) {
                out.scale = {static_cast<float>(s->get<double>()), static_cast<float>(s->get<double>())};
            } else {
                vec2(o, "scale", out.scale, where);
            }
        }
        number(o, "rotation", out.rotation, where);
        integer(o, "zOrder", out.zOrder, where);
        boolean(o, "visible", out.visible, where);
        integer(o, "opacity", out.opacity, where);
        color(o, "color", out.color, where);
        boolean(o, "touchEnabled", out.touchEnabled, where);

        text(o, "picture", out.picture, where);
        text(o, "frame", out.frame, where);
        text(o, "text", out.text, where);
        text(o, "font", out.font, where);
        number(o, "fontSize", out.fontSize, where);
        vec2(o, "area", out.area, where);
        text(o, "hAlign", out.hAlign, where);
        text(o, "vAlign", out.vAlign, where);
        color(o, "textColor", out.textColor, where);
        if (auto* outline = field(o, "outline")) {
            if (outline->is<Object>()) {
                // The nested object follows the same rule as the node: a missing size or colour
                // keeps its default.
                integer(outline->get<Object>(), "size", out.outlineSize, where);
                color(outline->get<Object>(), "color", out.outlineColor, where);
            } else {
                fail(where, "\"outline\" must be an object");
            }
        }
        text(o, "title", out.title, where);
        text(o, "normal", out.normal, where);
        text(o, "pressed", out.pressed, where);
        text(o, "disabled", out.disabled, where);
        boolean(o, "scale9", out.scale9, where);
        if (auto* bg = field(o, "background")) {
            if (bg->is<Object>()) {
                const Object& b = bg->get<Object>();
                text(b, "type", out.backgroundType, where);
                color(b, "color", out.backgroundColor, where);
                color(b, "start", out.gradientStart, where);
                color(b, "end", out.gradientEnd, where);
                integer(b, "opacity", out.backgroundOpacity, where);
                // Tested after reading, so when "type" is left out it is the description's default
                // that is checked.
                if (out.backgroundType != "none" && out.backgroundType != "solid" &&
                    out.backgroundType != "gradient") {
                    fail(where, "background type must be none, solid or gradient");
                }
            } else {
                fail(where, "\"background\" must be an object");
            }
        }
        boolean(o, "clipping", out.clipping, where);
        number(o, "percent", out.percent, where);
        text(o, "barDirection", out.barDirection, where);
        text(o, "file", out.file, where);
        text(o, "direction", out.direction, where);
        vec2(o, "innerSize", out.innerSize, where);
        number(o, "itemMargin", out.itemMargin, where);
        boolean(o, "scrollBar", out.scrollBar, where);
        boolean(o, "bounce", out.bounce, where);
        if (out.type == NodeDescription::Type::FileNode && out.file.empty()) {
            fail(where, "a FileNode needs \"file\"");
        }
        if (auto* children = field(o, "children")) {
            if (!children->is<picojson::array>()) {
                fail(where, "\"children\" must be an array");
                return;
            }
            for (const auto& child : children->get<picojson::array>()) {
                // The child is added first and filled in place. The reference from back() stays
                // valid during the recursion, since deeper calls append to the child's own list
                // and not to this one. File order is kept.
                out.children.emplace_back();
                node(child, out.children.back(), where);
            }
        }
    }

    void timeline(const picojson::value& v, Timeline& out) {
        const std::string where = "timeline";
        if (!v.is<Object>()) {
            fail(where, "must be an object");
            return;
        }
        const Object& o = v.get<Object>();
        // These defaults are handed to the timeline even when the keys are absent: duration 0 and
        // normal speed.
        int duration = 0;
        float speed = 1.0f;
        integer(o, "duration", duration, where);
        number(o, "speed", speed, where);
        out.setDuration(duration);
        out.setSpeed(speed);
        if (auto* list = field(o, "animations")) {
            // A value that isn't an array is read as an empty list. The conditional makes a
            // temporary copy, which the range-for keeps alive for the whole loop; tracks and
            // events are read the same way.
            for (const auto& a :
                 list->is<picojson::array>() ? list->get<picojson::array>() : picojson::array{}) {
                Timeline::Animation anim;
                if (!a.is<Object>()) {
                    fail(where, "an animation must be an object");
                    continue;
                }
                // The name is read first so that messages about start and end can carry it, as in
                // "timeline/open".
                text(a.get<Object>(), "name", anim.name, where);
                integer(a.get<Object>(), "start", anim.start, where + "/" + anim.name);
                integer(a.get<Object>(), "end", anim.end, where + "/" + anim.name);
                // Both ends may be the same frame: 10 to 10 passes, 20 to 10 is refused.
                if (anim.name.empty() || anim.end < anim.start) {
                    fail(where, "animation \"" + anim.name + "\" needs a name and start <= end");
                }
                out.addAnimation(anim);
            }
        }
        if (auto* list = field(o, "tracks")) {
            for (const auto& t :
                 list->is<picojson::array>() ? list->get<picojson::array>() : picojson::array{}) {
                track(t, out);
            }
        }
        if (auto* list = field(o, "events")) {
            for (const auto& e :
                 list->is<picojson::array>() ? list->get<picojson::array>() : picojson::array{}) {
                Timeline::Event event;
                if (!e.is<Object>()) {
                    fail(where, "an event must be an object");
                    continue;
                }
                integer(e.get<Object>(), "frame", event.frame, where);
                text(e.get<Object>(), "name", event.name, where);
                out.addEvent(event);
            }
        }
    }

    void track(const picojson::value& v, Timeline& out) {
        const std::string where = "timeline/tracks";
        if (!v.is<Object>()) {
            fail(where, "a track must be an object");
            return;
        }
        const Object& o = v.get<Object>();
        Timeline::Track t;
        std::string property;
        text(o, "node", t.node, where);
        text(o, "property", property, where);
        // An unknown property ends the track here, because the property decides what shape each
        // keyframe value must have.
        if (!Timeline::propertyFromName(property, t.property)) {
            fail(where, "unknown property \"" + property + "\"");
            return;
        }
        // How many numbers one keyframe value holds; the branches below choose the accepted JSON
        // forms by it.
        const size_t width =
            t.property == Timeline::Property::Position || t.property == Timeline::Property::Scale ? 2
            : t.property == Timeline::Property::Color                                             ? 3
                                                                                                  : 1;
        auto* frames = field(o, "frames");
        if (!frames || !frames->is<picojson::array>()) {
            fail(where, "a track needs \"frames\"");
            return;
        }
        for (const auto& f : frames->get<picojson::array>()) {
            if (!f.is<Object>()) {
                fail(where, "a keyframe must be an object");
                continue;
            }
            const Object& k = f.get<Object>();
            Timeline::Keyframe key;
            integer(k, "frame", key.frame, where);
            boolean(k, "tween", key.tween, where);
            auto* value = field(k, "value");
            bool ok = value != nullptr;
            // One-value properties take true or false as well as a number, stored as 1 or 0, so
            // each track can use the same float storage.
            if (ok && width == 1 && value->is<bool>()) {
                key.value[0] = value->get<bool>() ? 1.0f : 0.0f;
            } else if (ok && width == 1 && value->is<double>()) {
                key.value[0] = static_cast<float>(value->get<double>());
            } else if (ok && width == 2 && t.property == Timeline::Property::Scale && value->is<double>()) {
                key.value[0] = key.value[1] = static_cast<float>(value->get<double>());
            } else {
                // A missing value stops at the first test, before the pointer is dereferenced. The
                // width test refuses arrays for one-value properties, so [5] is an error there
                // while 5 is accepted.
                ok = ok && width > 1 && numbers(*value, key.value.data(), width);
            }
            if (!ok) {
                fail(where, std::string("bad value for ") + Timeline::propertyName(t.property) + " of \"" +
                                t.node + "\"");
            }
            // A bad key is added all the same; the recorded error makes parse drop the whole file
            // later.
            t.frames.push_back(key);
        }
        out.addTrack(std::move(t));
    }
};

} // namespace

std::shared_ptr<const LayoutFile> LayoutFile::parse(const std::string& bytes, const std::string& source) {
    size_t start = bytes.find_first_not_of(" \t\r\n");
    // The npos test stands before the indexing, so empty or all-blank text never reaches
    // bytes[start]. A zero byte anywhere marks the data as binary, and the first character after
    // white space must open an object: "  {" passes with start 2.
    if (bytes.find('\0') != std::string::npos || start == std::string::npos || bytes[start] != '{') {
        Log::print(LogPriority::Error, kTag,
                   "%s is not a layout description (an editor file? this build reads its own JSON)",
                   source.c_str());
        return nullptr;
    }
    picojson::value doc;
    // picojson returns an empty string on success and the error text otherwise.
    std::string err = picojson::parse(doc, bytes);
    if (!err.empty() || !doc.is<Object>()) {
        Log::print(LogPriority::Error, kTag, "%s: broken JSON: %s", source.c_str(), err.c_str());
        return nullptr;
    }
    const Object& o = doc.get<Object>();
    auto format = o.find("format");
    if (format == o.end() || !format->second.is<std::string>() ||
        format->second.get<std::string>() != kFormat) {
        Log::print(LogPriority::Error, kTag, "%s: not a layout description (\"format\" is not \"%s\")",
                   source.c_str(), kFormat);
        return nullptr;
    }
    auto version = o.find("version");
    // picojson holds JSON numbers as doubles, so the version is converted before comparing.
    if (version == o.end() || !version->second.is<double>() ||
        static_cast<int>(version->second.get<double>()) != kVersion) {
        Log::print(LogPriority::Error, kTag, "%s: unsupported layout version", source.c_str());
        return nullptr;
    }
    // Kept non-const while the reader fills it; returning it converts to a pointer to const, so
    // callers get a read-only file.
    auto file = std::shared_ptr<LayoutFile>(new LayoutFile());
    file->source_ = source;
    Reader reader{source, {}};
    auto root = o.find("root");
    if (root == o.end()) {
        reader.fail("", "no \"root\" node");
    } else {
        // The empty parent path makes the root's own path start with "/".
        reader.node(root->second, file->root_, "");
    }
    // The timeline is optional; without it timeline_ stays default-constructed. It is read even
    // after a problem in the node tree, but the earlier message is the one that gets logged.
    if (auto tl = o.find("timeline"); tl != o.end()) {
        reader.timeline(tl->second, file->timeline_);
    }
    // On refusal the local shared pointer is the sole owner, so returning null frees the partly
    // filled file.
    if (!reader.error.empty()) {
        Log::print(LogPriority::Error, kTag, "%s: %s", source.c_str(), reader.error.c_str());
        return nullptr;
    }
    return file;
}

} // namespace engine
