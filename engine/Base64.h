#pragma once

#include <string>

namespace engine {

// Base64 with the standard alphabet ("A-Za-z0-9+/", "=" padding).
class Base64 {
public:
    static std::string encode(const std::string& bytes);
    // False (out emptied) on a character outside the alphabet, padding anywhere but the end, or a length
    // that no encoding produces. Missing padding is accepted.
    static bool decode(const std::string& text, std::string& out);
};

} // namespace engine
