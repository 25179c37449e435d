/*
 * Walks a JSON text with one forward cursor and hands values out as it passes them, keeping no
 * tree. The peek, take and read methods skip white space first, while the scan methods expect the
 * cursor to be in place already. peek judges by a single byte, so the reader or skipValue called
 * next decides whether the value is well formed. The methods share the cursor, and a failed read
 * leaves it at or near the fault, where syntaxError picks up its line number and excerpt.
 */
#include "Data/JsonScanner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The most bytes syntaxError quotes; signed, because it is compared with a pointer difference.
const std::ptrdiff_t kNearBytes = 120;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes below 0x20 may not stand raw inside a JSON string.
bool isControl(char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative; without the cast they would
    // count as control characters.
    return static_cast<unsigned char>(c) < 0x20;
}

// Expects a code point up to 0x10ffff that is no surrogate, which scanEscape ensures. The lead
// byte carries the top bits and each following byte six more: 0xe9 gives 0xc0 | 3 = 0xc3, then
// 0x80 | 0x29 = 0xa9.
void appendUtf8(unsigned code, std::string& out) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3f)));
    }
}

} // namespace

// A null text makes all three pointers null, so it reads as an empty text whatever the length
// says.
JsonScanner::JsonScanner(const char* text, size_t length)
    : begin_(text), cur_(text), end_(text == nullptr ? text : text + length) {}

void JsonScanner::skipSpace() {
    while (cur_ < end_ && (*cur_ == ' ' || *cur_ == '\n' || *cur_ == '\r' || *cur_ == '\t')) {
        ++cur_;
    }
}

JsonScanner::Kind JsonScanner::peek() {
    skipSpace();
    if (cur_ == end_) {
        return Kind::None;
    }
    // Only the first byte is tested: "tru" is reported as True and a lone "-" as Number, and
    // readLiteral or scanNumber then refuses them.
    switch (*cur_) {
    case '{':
        return Kind::Object;
    case '[':
        return Kind::Array;
    case '"':
        return Kind::String;
    case 't':
        return Kind::True;
    case 'f':
        return Kind::False;
    case 'n':
        return Kind::Null;
    default:
        return *cur_ == '-' || isDigit(*cur_) ? Kind::Number : Kind::None;
    }
}

bool JsonScanner::take(char c) {
    skipSpace();
    // On a mismatch the cursor stays on the unexpected byte, so readObject can try ',' and then
    // '}' at the same place.
    if (cur_ < end_ && *cur_ == c) {
        ++cur_;
        return true;
    }
    return false;
}

bool JsonScanner::atEnd() {
    skipSpace();
    return cur_ == end_;
}

bool JsonScanner::readKey(std::string_view& key) {
    skipSpace();
    if (cur_ == end_ || *cur_ != '"') {
        return false;
    }
    // Keys are plain text nearly always: then the key is a view of the buffer.
    const char* start = cur_ + 1;
    // p runs ahead while cur_ stays on the opening quote, so scanString can start the key afresh
    // if an escape turns up.
    const char* p = start;
    while (p < end_ && *p != '"' && *p != '\\' && !isControl(*p)) {
        ++p;
    }
    if (p < end_ && *p == '"') {
        key = std::string_view(start, static_cast<size_t>(p - start));
        cur_ = p + 1;
        return true;
    }
    if (!scanString(&key_)) {
        return false;
    }
    // This view points into key_, which the next key with an escape overwrites; callers must use
    // or copy it before reading on.
    key = key_;
    return true;
}

bool JsonScanner::readString(std::string& out) {
    skipSpace();
    return scanString(&out);
}

bool JsonScanner::scanString(std::string* out) {
    if (cur_ == end_ || *cur_ != '"') {
        return false;
    }
    ++cur_;
    if (out) {
        out->clear();
    }
    for (;;) {
        // Plain bytes are gathered into a run and appended in one go; only a quote, a backslash, a
        // control byte or the end stops it.
        const char* run = cur_;
        while (cur_ < end_ && *cur_ != '"' && *cur_ != '\\' && !isControl(*cur_)) {
            ++cur_;
        }
        if (out) {
            out->append(run, static_cast<size_t>(cur_ - run));
        }
        // An unclosed string or a raw control byte fails here, with the cursor on the offending
        // place and out holding the text decoded so far.
        if (cur_ == end_ || isControl(*cur_)) {
            return false;
        }
        // Just a quote or a backslash can be left at this point. The step past it puts scanEscape
        // on the letter after the backslash.
        if (*cur_++ == '"') {
            return true;
        }
        if (!scanEscape(out)) {
            return false;
        }
    }
}

bool JsonScanner::scanEscape(std::string* out) {
    if (cur_ == end_) {
        return false;
    }
    char plain = 0;
    switch (*cur_++) {
    case '"':
        plain = '"';
        break;
    case '\\':
        plain = '\\';
        break;
    case '/':
        plain = '/';
        break;
    case 'b':
        plain = '\b';
        break;
    case 'f':
        plain = '\f';
        break;
    case 'n':
        plain = '\n';
        break;
    case 'r':
        plain = '\r';
        break;
    case 't':
        plain = '\t';
        break;
    case 'u': {
        unsigned code = 0;
        if (!scanHex4(code) || (code >= 0xdc00 && code <= 0xdfff)) {
            return false; // a low surrogate on its own
        }
        if (code >= 0xd800 && code <= 0xdbff) {
            unsigned low = 0;
            if (end_ - cur_ < 2 || cur_[0] != '\\' || cur_[1] != 'u') {
                return false;
            }
            cur_ += 2;
            if (!scanHex4(low) || low < 0xdc00 || low > 0xdfff) {
                return false;
            }
            // Each half carries ten bits: d83d and de00 give 0x10000 + (0x3d << 10) + 0x200 =
            // 0x1f600. The largest pair gives 0x10ffff.
            code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
        }
        if (out) {
            appendUtf8(code, *out);
        }
        return true;
    }
    default:
        // Steps back onto the unknown letter so that the error excerpt begins with it.
        --cur_;
        return false;
    }
    if (out) {
        out->push_back(plain);
    }
    return true;
}

bool JsonScanner::scanHex4(unsigned& value) {
    value = 0;
    // The cursor moves only past accepted digits, so a failure leaves it on the first byte that is
    // not hexadecimal.
    for (int i = 0; i < 4; ++i, ++cur_) {
        if (cur_ == end_) {
            return false;
        }
        const char c = *cur_;
        unsigned digit = 0;
        if (isDigit(c)) {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
        value = value * 16 + digit;
    }
    return true;
}

bool JsonScanner::scanNumber(bool& integral) {
    // p does the walking and cur_ is set on every way out: past the number on success, on the byte
    // that broke the grammar on failure.
    const char* p = cur_;
    integral = true;
    if (p < end_ && *p == '-') {
        ++p;
    }
    if (p == end_ || !isDigit(*p)) {
        cur_ = p;
        return false;
    }
    // A leading zero stands alone. For "01" the scan succeeds after the 0, and the 1 left over
    // fails the caller's next take or atEnd.
    if (*p == '0') {
        ++p;
    } else {
        while (p < end_ && isDigit(*p)) {
            ++p;
        }
    }
    if (p < end_ && *p == '.') {
        integral = false;
        if (++p == end_ || !isDigit(*p)) {
            cur_ = p;
            return false;
        }
        while (p < end_ && isDigit(*p)) {
            ++p;
        }
    }
    if (p < end_ && (*p == 'e' || *p == 'E')) {
        // An exponent clears integral even when the value is whole, as in 1e2, because
        // readNumber's digit loop can't handle the 'e'.
        integral = false;
        if (++p < end_ && (*p == '+' || *p == '-')) {
            ++p;
        }
        if (p == end_ || !isDigit(*p)) {
            cur_ = p;
            return false;
        }
        while (p < end_ && isDigit(*p)) {
            ++p;
        }
    }
    cur_ = p;
    return true;
}

bool JsonScanner::readNumber(double& out) {
    skipSpace();
    const char* start = cur_;
    bool integral = false;
    if (!scanNumber(integral)) {
        return false;
    }
    const bool negative = *start == '-';
    const char* digits = negative ? start + 1 : start;
    // Up to 15 digits a whole number is exact in a double; longer ones and fractions go to strtod.
    if (integral && cur_ - digits <= 15) {
        double value = 0;
        // For "-42" the loop goes 0, 4, 42 and the sign is applied last, which also keeps "-0" a
        // negative zero.
        for (const char* p = digits; p < cur_; ++p) {
            value = value * 10 + (*p - '0');
        }
        out = negative ? -value : value;
        return true;
    }
    // strtod needs a terminated copy: the buffer may end right after the number.
    number_.assign(start, cur_);
    out = std::strtod(number_.c_str(), nullptr);
    return true;
}

bool JsonScanner::readLiteral() {
    const char* word = nullptr;
    switch (peek()) {
    case Kind::True:
        word = "true";
        break;
    case Kind::False:
        word = "false";
        break;
    case Kind::Null:
        word = "null";
        break;
    default:
        return false;
    }
    const size_t size = std::strlen(word);
    // The remaining length is compared first so that memcmp can't read past the end of a text cut
    // off inside the word.
    if (static_cast<size_t>(end_ - cur_) < size || std::memcmp(cur_, word, size) != 0) {
        return false;
    }
    cur_ += size;
    return true;
}

bool JsonScanner::skipValue(size_t depth) {
    switch (peek()) {
    case Kind::Object:
    case Kind::Array:
        // Only containers use up depth. With depth 2, [[1]] passes, the 1 being read at depth 0,
        // while the third bracket of [[[1]]] is refused.
        if (depth == 0) {
            tooDeep_ = true;
            return false;
        }
        return *cur_ == '{' ? readObject([this, depth](std::string_view) { return skipValue(depth - 1); })
                            : readArray([this, depth](size_t) { return skipValue(depth - 1); });
    case Kind::String:
        // peek has already skipped the white space, which scanString and scanNumber don't do
        // themselves.
        return scanString(nullptr);
    case Kind::Number: {
        bool integral = false;
        return scanNumber(integral);
    }
    case Kind::True:
    case Kind::False:
    case Kind::Null:
        return readLiteral();
    case Kind::None:
        break;
    }
    return false;
}

std::string JsonScanner::syntaxError() const {
    const char* at = std::min(cur_, end_);
    const long line = 1 + std::count(begin_, at, '\n');
    char head[80];
    std::snprintf(head, sizeof head, "%s at line %ld near: ", tooDeep_ ? "nesting too deep" : "syntax error",
                  line);
    std::string text = head;
    // Master documents come on one line; the first bytes are enough to find the fault.
    const char* stop = at + std::min<std::ptrdiff_t>(end_ - at, kNearBytes);
    for (const char* p = at; p < stop && *p != '\n'; ++p) {
        if (!isControl(*p)) {
            text.push_back(*p);
        }
    }
    return text;
}
