/*
 * Keeps the home screen's items in one shared list and converts it to and from JSON text. Items
 * are added, removed and queried in memory; serializeMainSceneItemList writes the list as an array
 * of string-valued objects, and parseMainSceneItemList rebuilds it through readItem. The two must
 * agree on key names and on values being strings, or stored items are lost on the next load.
 */
#include "Data/MainSceneItemData.h"

#include "engine/Log.h"

#include <picojson.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

MainSceneItemData* MainSceneItemData::m_mySingleton = nullptr;

namespace {

std::string intText(int value) {
    return std::to_string(value);
}

// Six decimals, so 1.5 becomes "1.500000". The longest float needs 39 digits before the point,
// which fits the buffer.
std::string floatText(float value) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "%f", static_cast<double>(value));
    return buf;
}

// Reads a string member. Absent: false with found unset; present but not a string: false with found set.
bool readText(const picojson::object& obj, const char* key, std::string& out, bool& found) {
    auto it = obj.find(key);
    // found lets the caller tell an absent key from one of the wrong type, since both return
    // false.
    found = it != obj.end();
    if (!found || !it->second.is<std::string>()) {
        return false;
    }
    out = it->second.get<std::string>();
    return true;
}

int toInt(const std::string& text) {
    // Text that doesn't start with a number gives 0 rather than an error, so a string such as
    // "abc" doesn't spoil the element.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

float toFloat(const std::string& text) {
    return std::strtof(text.c_str(), nullptr);
}

// One element of the stored array; false when it can't give a whole record.
bool readItem(const picojson::value& element, MainSceneItemDTO& item) {
    if (!element.is<picojson::object>()) {
        return false;
    }
    const picojson::object& obj = element.get<picojson::object>();
    std::string tag, itemId, zOrder, x, y, type, rId;
    bool found = false;
    // These five keys are required; the first one that is absent or not a string rejects the
    // element.
    if (!readText(obj, "tag", tag, found) || !readText(obj, "itemId", itemId, found) ||
        !readText(obj, "ZOrder", zOrder, found) || !readText(obj, "x", x, found) ||
        !readText(obj, "y", y, found)) {
        return false;
    }
    // type and rId came later: an absent key reads as 0, a value of the wrong type spoils the element.
    if (!readText(obj, "type", type, found) && found) {
        return false;
    }
    if (!readText(obj, "rId", rId, found) && found) {
        return false;
    }
    // item is written only after all the checks, so a refused element leaves it untouched.
    item.tag = toInt(tag);
    item.itemId = toInt(itemId);
    item.ZOrder = toInt(zOrder);
    item.x = toFloat(x);
    item.y = toFloat(y);
    // kType has int as its fixed underlying type, so a number without an enumerator is kept and
    // written back unchanged.
    item.type = static_cast<MainSceneItemData::kType>(type.empty() ? 0 : toInt(type));
    item.rId = rId.empty() ? 0 : toInt(rId);
    return true;
}

} // namespace

MainSceneItemData* MainSceneItemData::getInstance() {
    if (!m_mySingleton) {
        // Created on first use without a lock; getInstance returns null if the allocation fails.
        m_mySingleton = new (std::nothrow) MainSceneItemData();
    }
    return m_mySingleton;
}

MainSceneItemData::MainSceneItemData() = default;

MainSceneItemData::~MainSceneItemData() = default;

bool MainSceneItemData::hasMainSceneItem(int tag) {
    return std::any_of(items_.begin(), items_.end(),
                       [tag](const MainSceneItemDTO& i) { return i.tag == tag; });
}

bool MainSceneItemData::hasMainSceneItem(kType type, int rId) {
    return std::any_of(items_.begin(), items_.end(),
                       [type, rId](const MainSceneItemDTO& i) { return i.type == type && i.rId == rId; });
}

void MainSceneItemData::addMainSceneItem(const MainSceneItemDTO& item) {
    // Duplicates are not looked for; a caller that needs unique tags must ask hasMainSceneItem
    // first.
    items_.push_back(item);
}

void MainSceneItemData::removeMainSceneItem(int tag) {
    // Removes every item with the tag. Unplaced items share the tag -1, so passing -1 drops them
    // all.
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [tag](const MainSceneItemDTO& i) { return i.tag == tag; }),
                 items_.end());
}

void MainSceneItemData::clearMainSceneItemList() {
    items_.clear();
}

std::vector<MainSceneItemDTO> MainSceneItemData::getMainSceneItemList() const {
    // Hands out a copy: changing it doesn't affect the stored list, and it stays valid while items
    // are added or removed.
    return items_;
}

int MainSceneItemData::getMainSceneItemNum() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(),
                                          [](const MainSceneItemDTO& i) { return i.type == kTypeNormal; }));
}

std::string MainSceneItemData::serializeMainSceneItemList() const {
    picojson::array array;
    array.reserve(items_.size());
    for (const MainSceneItemDTO& item : items_) {
        // picojson keeps object keys in a std::map, which gives the byte order the stored text uses.
        picojson::object obj;
        // Numbers are written as strings because readText accepts nothing else when the list is
        // loaded again.
        obj["ZOrder"] = picojson::value(intText(item.ZOrder));
        obj["itemId"] = picojson::value(intText(item.itemId));
        obj["rId"] = picojson::value(intText(item.rId));
        obj["tag"] = picojson::value(intText(item.tag));
        obj["type"] = picojson::value(intText(static_cast<int>(item.type)));
        obj["x"] = picojson::value(floatText(item.x));
        obj["y"] = picojson::value(floatText(item.y));
        array.emplace_back(obj);
    }
    return picojson::value(array).serialize();
}

void MainSceneItemData::parseMainSceneItemList(const std::string& text) {
    // Cleared before parsing, so text that can't be read leaves an empty list and not the previous
    // one.
    items_.clear();
    picojson::value root;
    // picojson reports success by returning an empty error text.
    const std::string error = picojson::parse(root, text);
    if (!error.empty()) {
        // The column's default is the empty text: no items yet is the ordinary case, not a fault.
        if (!text.empty()) {
            ENGINE_LOG_FAILURE();
        }
        return;
    }
    if (!root.is<picojson::array>()) {
        ENGINE_LOG_FAILURE();
        return;
    }
    for (const picojson::value& element : root.get<picojson::array>()) {
        MainSceneItemDTO item;
        if (!readItem(element, item)) {
            ENGINE_LOG_FAILURE();
            // One bad element costs only itself; the rest of the array is still loaded.
            continue;
        }
        items_.push_back(item);
    }
}
