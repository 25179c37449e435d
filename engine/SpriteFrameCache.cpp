/*
 * Fills a map from names to frames by reading sprite sheet lists and loading the picture that
 * belongs to each. The name is resolved first, since the full path is both what gets read and the
 * key in loadedSheets_, so two names for one file count as one sheet. The sheet is recorded only
 * after its frames went in.
 */
#include "engine/SpriteFrameCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/TextureCache.h"

#include <cstdio>

namespace engine {
namespace {

// "{{x,y},{w,h}}", with or without blanks; false when four numbers aren't there.
bool parseRect(const std::string& text, SpriteFrame::Rect& out) {
    // Braces become blanks, so "{{2,3},{40,50}}" is scanned as 2, 3, 40 and 50. A failed scan can
    // leave out partly filled, so it may be used only on true.
    std::string digits;
    for (char c : text) {
        digits += (c == '{' || c == '}') ? ' ' : c;
    }
    return std::sscanf(digits.c_str(), " %f , %f , %f , %f", &out.x, &out.y, &out.width, &out.height) == 4;
}

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

} // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    if (!full.empty() && loadedSheets_.count(full)) {
        return true;
    }
    // An unresolved name gives an empty map and so ends in the same error as a sheet without
    // frames.
    const ValueMap sheet = full.empty() ? ValueMap() : PropertyList::readDictionary(full);
    auto frames = sheet.find("frames");
    if (frames == sheet.end() || frames->second.asValueMap().empty()) {
        Log::print(LogPriority::Error, "engine frames", "no sprite sheet at \"%s\"", plist.c_str());
        return false;
    }
    std::string picture;
    if (auto meta = sheet.find("metadata"); meta != sheet.end()) {
        picture = meta->second["textureFileName"].asString();
        if (picture.empty()) {
            picture = meta->second["realTextureFileName"].asString();
        }
    }
    // full can't be empty past the check above. Without a picture name, "sheets/hero.plist" leads
    // to "sheets/hero.png".
    if (picture.empty()) {
        const size_t dot = full.rfind('.');
        picture = full.substr(0, dot) + ".png";
    } else if (picture.front() != '/') {
        // A relative name counts from the list's own folder; one that starts with a slash is used
        // as it stands.
        picture = directoryOf(full) + picture;
    }
    auto texture = TextureCache::getInstance()->addImage(picture);
    size_t added = 0;
    for (const auto& [name, entry] : frames->second.asValueMap()) {
        SpriteFrame::Rect rect;
        std::string rectText = entry["frame"].asString();
        if (rectText.empty()) {
            rectText = entry["textureRect"].asString();
        }
        if (!parseRect(rectText, rect)) {
            Log::print(LogPriority::Warn, "engine frames", "%s: frame \"%s\" has no rectangle", plist.c_str(),
                       name.c_str());
            continue;
        }
        const bool rotated = entry["rotated"].asBool() || entry["textureRotated"].asBool();
        addSpriteFrame(SpriteFrame::create(texture, rect, rotated), name);
        ++added;
    }
    // With no usable rectangle the sheet is not recorded, so a later call reads it again.
    if (added == 0) {
        return false;
    }
    loadedSheets_.insert(full);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    // An empty path is never inserted, so a name that can't be resolved answers false.
    return loadedSheets_.count(FileUtils::getInstance()->fullPathForFilename(plist)) > 0;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

// A name already in use gets the new frame; a null frame or an empty name is ignored.
void SpriteFrameCache::addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name) {
    if (frame && !name.empty()) {
        frames_[name] = std::move(frame);
    }
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both go together: if the paths stayed, adding a sheet again would return early and its
    // frames would stay missing.
    frames_.clear();
    loadedSheets_.clear();
}

} // namespace engine
