/*
 * Checks pieces of SQL that can't be bound as parameters, such as column names and column types,
 * before they become statement text. Each check accepts a narrow form and refuses the rest,
 * without repairing the input. The list check applies the identifier check to each name; the type
 * check combines a fixed word list with the number and literal checks for a default value.
 */
#include "DataModel/DAO/SqlGuard.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

const char* const kTypeWords[] = {"INTEGER", "INT",   "TEXT",    "REAL",    "NUMERIC", "BLOB",
                                  "PRIMARY", "KEY",   "NOT",     "NULL",    "UNIQUE",  "AUTOINCREMENT",
                                  "DOUBLE",  "FLOAT", "BOOLEAN", "VARCHAR", "CHAR",    "BIGINT"};

std::string upper(std::string s) {
    // The unsigned char parameter matters: toupper is undefined for negative char values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

bool isTypeWord(const std::string& word) {
    const std::string w = upper(word);
    return std::any_of(std::begin(kTypeWords), std::end(kTypeWords), [&](const char* t) { return w == t; });
}

// Needs at least one digit and no leftover text: "-1.5", "5." and ".5" pass, while ".", "1e3" and
// an empty text don't.
bool isNumber(const std::string& s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        ++i;
    }
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++digits;
        }
    }
    return digits > 0 && i == s.size();
}

// A NUL would cut the statement text inside the literal, so control characters are refused with quotes.
bool isQuotedLiteral(const std::string& s) {
    // The first quote after the opening one must be the last character, so "''" passes and "'a'b'"
    // fails.
    return s.size() >= 2 && s.front() == '\'' && s.back() == '\'' && s.find('\'', 1) == s.size() - 1 &&
           std::none_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

} // namespace

bool SqlGuard::isIdentifier(const std::string& text) {
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

bool SqlGuard::isColumnType(const std::string& text) {
    // Only blanks separate words; anything else (";", "(", "--", newlines) falls out as a bad word.
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    // For "INTEGER NOT NULL DEFAULT 0" the first three words match the list, and DEFAULT then
    // consumes "0" as its value. A quoted default containing a blank was already split above, so
    // it is refused. An empty text has no words and passes.
    bool seenDefault = false;
    for (size_t i = 0; i < words.size(); ++i) {
        if (upper(words[i]) == "DEFAULT") {
            if (seenDefault || i + 1 >= words.size()) {
                return false;
            }
            const std::string& value = words[++i];
            if (!isNumber(value) && !isQuotedLiteral(value)) {
                return false;
            }
            seenDefault = true;
        } else if (!isTypeWord(words[i])) {
            return false;
        }
    }
    return true;
}

bool SqlGuard::isIdentifierList(const std::string& text, std::vector<std::string>* out) {
    std::vector<std::string> names;
    std::stringstream in(text);
    std::string piece;
    while (std::getline(in, piece, ',')) {
        const size_t b = piece.find_first_not_of(" \t");
        const size_t e = piece.find_last_not_of(" \t");
        piece = b == std::string::npos ? "" : piece.substr(b, e - b + 1);
        if (!isIdentifier(piece)) {
            return false;
        }
        names.push_back(piece);
    }
    // getline yields no last piece after a closing comma, so "a,b," would otherwise pass as two
    // names. "a,,b" already failed on its empty middle piece. On refusal out is untouched.
    if (names.empty() || (!text.empty() && text.back() == ',')) {
        return false;
    }
    if (out) {
        *out = std::move(names);
    }
    return true;
}
