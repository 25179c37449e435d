#include "engine/LayoutFileCache.h"

#include "engine/Log.h"
#include "engine/TextureCache.h"

#include <fstream>
#include <sstream>

namespace engine {

LayoutFileCache* LayoutFileCache::getInstance() {
    static LayoutFileCache* instance = new LayoutFileCache();
    return instance;
}

std::shared_ptr<const LayoutFile> LayoutFileCache::load(const std::string& filename) {
    const std::string path = TextureCache::resolve(filename);
    if (auto it = files_.find(path); it != files_.end()) {
        return it->second;
    }
    std::ifstream in(path, std::ios::binary);
    if (filename.empty() || !in) {
        Log::print(LogPriority::Error, "engine layout", "no layout file \"%s\"", filename.c_str());
        return nullptr;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto file = LayoutFile::parse(bytes.str(), filename);
    if (file) {
        files_[path] = file;
    }
    return file;
}

} // namespace engine
