/*
 * Reads and parses a layout file on first request, then serves the shared result from a map that
 * lasts as long as the process and has no lock around it.
 */
#include "engine/LayoutFileCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"


namespace engine {

LayoutFileCache* LayoutFileCache::getInstance() {
    static LayoutFileCache* instance = new LayoutFileCache();
    return instance;
}

std::shared_ptr<const LayoutFile> LayoutFileCache::load(const std::string& filename) {
    // The resolved path is the key, so different names that lead to one file share an entry.
    const std::string path = TextureCache::resolve(filename);
    if (auto it = files_.find(path); it != files_.end()) {
        return it->second;
    }
    std::string bytes;
    if (filename.empty() || !FileUtils::getInstance()->readFile(path, bytes)) {
        Log::print(LogPriority::Error, "engine layout", "no layout file \"%s\"", filename.c_str());
        return nullptr;
    }
    auto file = LayoutFile::parse(bytes, filename);
    if (file) {
        files_[path] = file;
    }
    return file;
}

} // namespace engine
