#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Zip archives held in memory, read through libzip.
class ZipUtils {
public:
    struct Entry {
        std::string name;
        std::string data; // exact bytes, size as stored in the archive
    };

    // Far above any archive the game downloads; stops a zip bomb from exhausting memory.
    static constexpr size_t kDefaultMaxEntrySize = 64u * 1024 * 1024;

    // The archive's first entry. False (logged, entry emptied) on an empty body, a body that is no zip,
    // an archive without entries, an entry above maxEntrySize, or data that doesn't inflate to the size
    // that the archive states.
    static bool readFirstEntry(const void* data, size_t size, Entry& entry,
                               size_t maxEntrySize = kDefaultMaxEntrySize);
};

} // namespace engine
