#pragma once

#include "engine/LayoutFile.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// Parsed layout files by name, so a screen that builds the same layout or timeline many times (list rows,
// popups) reads and parses it once. Timelines hold the file they were made from, so clearing is safe.
class LayoutFileCache {
public:
    static LayoutFileCache* getInstance();

    // Null and one log line when the file is missing or not a layout description; a refused file is not
    // remembered, so fixing it on disk is seen by the next load.
    std::shared_ptr<const LayoutFile> load(const std::string& filename);
    void clear() { files_.clear(); }

private:
    LayoutFileCache() = default;
    std::map<std::string, std::shared_ptr<const LayoutFile>> files_;
};

} // namespace engine
