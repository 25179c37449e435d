/*
 * Turns property list XML into a Value tree. readDictionary calls readFile, which loads the text
 * and hands it to parse; parse finds the first element under the plist root and readNode builds
 * the tree from it by recursion. One bad element anywhere rejects the whole list, so callers get a
 * complete tree or a null value, which readDictionary turns into an empty map.
 */
#include "engine/PropertyList.h"

#include "engine/Base64.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace engine {
namespace {

constexpr const char* kTag = "PropertyList";
// Deeper nesting than any real list has; stops a hostile file from exhausting the stack.
constexpr int kMaxDepth = 64;

// Writes out only on success. The root is read at depth 0 and each dict or array adds one, so
// depth 64 is still read and 65 fails the list.
bool readNode(const pugi::xml_node& node, int depth, Value& out) {
    if (depth > kMaxDepth) {
        return false;
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        ValueMap map;
        // Each pass consumes a key and the value after it. For <key>a</key><integer>1</integer>,
        // child starts on the key and valueNode finds the integer; child is then moved onto the
        // integer so that the loop's own step lands on the next key. A value without a key, or a
        // key without a value, fails the list.
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (std::strcmp(child.name(), "key") != 0) {
                return false;
            }
            pugi::xml_node valueNode = child.next_sibling();
            // Skips anything between key and value that isn't an element, such as text or
            // comments.
            while (valueNode && valueNode.type() != pugi::node_element) {
                valueNode = valueNode.next_sibling();
            }
            if (!valueNode) {
                return false;
            }
            Value value;
            if (!readNode(valueNode, depth + 1, value)) {
                return false;
            }
            // A repeated key overwrites the earlier value, so the last one wins.
            map[child.text().get()] = std::move(value);
            child = valueNode;
        }
        out = Value(std::move(map));
    } else if (std::strcmp(name, "array") == 0) {
        ValueVector array;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            Value value;
            if (!readNode(child, depth + 1, value)) {
                return false;
            }
            array.push_back(std::move(value));
        }
        out = Value(std::move(array));
    } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
        out = Value(std::string(node.text().get()));
    } else if (std::strcmp(name, "integer") == 0) {
        // strtoll reads the leading number and ignores the rest: "12px" gives 12, text without a
        // number gives 0, and values out of range stop at the limits of long long.
        out = Value(std::strtoll(node.text().get(), nullptr, 10));
    } else if (std::strcmp(name, "real") == 0) {
        out = Value(std::strtod(node.text().get(), nullptr));
    } else if (std::strcmp(name, "true") == 0) {
        out = Value(true);
    } else if (std::strcmp(name, "false") == 0) {
        out = Value(false);
    } else if (std::strcmp(name, "data") == 0) {
        std::string text = node.text().get();
        std::string compact;
        // Base64 in these lists is often wrapped and indented, so whitespace is dropped before
        // decoding.
        for (char c : text) {
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
                compact += c;
            }
        }
        std::string bytes;
        if (!Base64::decode(compact, bytes)) {
            return false;
        }
        out = Value(std::move(bytes));
    } else {
        return false;
    }
    return true;
}

} // namespace

Value PropertyList::parse(const std::string& xml) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        Log::print(LogPriority::Error, kTag, "not XML: %s at offset %ld", parsed.description(),
                   static_cast<long>(parsed.offset));
        return Value();
    }
    // Only the first element inside plist is read; later siblings are ignored. A different root
    // element leaves first empty and ends in the error below.
    pugi::xml_node root = doc.child("plist");
    pugi::xml_node first = root ? root.first_child() : pugi::xml_node();
    while (first && first.type() != pugi::node_element) {
        first = first.next_sibling();
    }
    Value out;
    if (!first || !readNode(first, 0, out)) {
        Log::write(LogPriority::Error, kTag, "not a property list");
        return Value();
    }
    return out;
}

Value PropertyList::readFile(const std::string& filename) {
    std::string text;
    if (!FileUtils::getInstance()->readFile(filename, text)) {
        return Value();
    }
    Value out = parse(text);
    // parse logs the cause but doesn't know the file, so this adds the name.
    if (out.isNull()) {
        Log::print(LogPriority::Error, kTag, "can't read %s", filename.c_str());
    }
    return out;
}

ValueMap PropertyList::readDictionary(const std::string& filename) {
    Value root = readFile(filename);
    if (root.getType() != Value::Type::Map) {
        return ValueMap();
    }
    // root is a local about to go away, so its map is moved out instead of copied.
    return std::move(root.asValueMap());
}

} // namespace engine
