#pragma once

#include "engine/Value.h"

#include <string>

namespace engine {

// Reads XML property lists (dict, array, string, integer, real, true, false, date, data) into a value
// tree. Keys keep their text exactly; <date> stays text and <data> becomes its decoded bytes.
class PropertyList {
public:
    // The root object of the list, or the null value (logged) when the text is no readable list.
    static Value parse(const std::string& xml);
    // Resolves the name through the search paths first.
    static Value readFile(const std::string& filename);
    // The root dictionary, or an empty one when the list is missing, unreadable or not a dictionary.
    static ValueMap readDictionary(const std::string& filename);
};

} // namespace engine
