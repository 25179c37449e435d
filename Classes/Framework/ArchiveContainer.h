#pragma once

#include <cstddef>
#include <string>

// The container of every downloaded data file (the master archives and the cross-promotion list): a zip
// whose first entry holds a JSON text with every byte XORed with the scramble byte of the build settings.
class ArchiveContainer {
public:
    // The unscrambled text of the first entry, exactly its size. False (logged, json emptied) for an empty
    // body, a body that isn't a zip, an archive without a readable first entry, an empty or oversized
    // entry, or a missing scramble byte.
    static bool readFirstEntry(const char* data, size_t size, std::string& json);
    static bool readFirstEntry(const std::string& body, std::string& json) {
        return readFirstEntry(body.data(), body.size(), json);
    }
};
