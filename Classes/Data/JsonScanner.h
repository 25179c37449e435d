#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A cursor over one JSON text in memory, for readers that walk a layout they know and take the values
// straight out of the buffer instead of building a tree first. Every step checks the end of the text; a
// false return leaves the cursor where the text stopped making sense, which syntaxError() describes.
class JsonScanner {
public:
    enum class Kind { Object, Array, String, Number, True, False, Null, None };

    JsonScanner(const char* text, size_t length);

    // Skips white space; the kind of value that starts there, None at the end or at a byte that starts none.
    Kind peek();
    // Skips white space and takes c when it comes next.
    bool take(char c);
    // Only white space is left.
    bool atEnd();

    // The members of the object at the cursor, in order: onMember(key) must read or skip the value. The key
    // is valid until the next read.
    template <typename OnMember> bool readObject(OnMember onMember);
    // The elements of the array at the cursor: onItem(index) must read or skip each.
    template <typename OnItem> bool readArray(OnItem onItem);

    // The string at the cursor with its escapes decoded (\uXXXX and surrogate pairs to UTF-8), replacing
    // out's text.
    bool readString(std::string& out);
    // The number at the cursor, in JSON's grammar (no leading zeros, no bare point, no sign "+").
    bool readNumber(double& out);
    // true, false or null, whichever peek() reported.
    bool readLiteral();
    // Checks and discards the value at the cursor; arrays and objects may nest at most depth levels, so
    // hostile nesting can't exhaust the stack.
    bool skipValue(size_t depth);

    // "syntax error at line <n> near: " and the rest of that line, control characters dropped.
    std::string syntaxError() const;

private:
    void skipSpace();
    bool readKey(std::string_view& key);
    // With out null the string is only checked.
    bool scanString(std::string* out);
    bool scanEscape(std::string* out);
    bool scanHex4(unsigned& value);
    bool scanNumber(bool& integral);

    const char* begin_;
    const char* cur_;
    const char* end_;
    bool tooDeep_ = false;
    std::string key_;
    std::string number_;
};

template <typename OnMember> bool JsonScanner::readObject(OnMember onMember) {
    if (!take('{')) {
        return false;
    }
    if (take('}')) {
        return true;
    }
    do {
        std::string_view key;
        if (!readKey(key) || !take(':') || !onMember(key)) {
            return false;
        }
    } while (take(','));
    return take('}');
}

template <typename OnItem> bool JsonScanner::readArray(OnItem onItem) {
    if (!take('[')) {
        return false;
    }
    if (take(']')) {
        return true;
    }
    size_t index = 0;
    do {
        if (!onItem(index++)) {
            return false;
        }
    } while (take(','));
    return take(']');
}
