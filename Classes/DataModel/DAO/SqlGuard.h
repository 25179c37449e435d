#pragma once

#include <string>
#include <vector>

// Checks the texts that reach SQL as names rather than as bound values. Table names, column names and
// column types come from downloaded archives, so they are outside input.
class SqlGuard {
public:
    // [A-Za-z_][A-Za-z0-9_]*
    static bool isIdentifier(const std::string& text);
    // Plain type words ("INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL DEFAULT ''"), with at most one
    // DEFAULT of a number or of a quoted literal that holds no quote. The empty type is allowed.
    static bool isColumnType(const std::string& text);
    // A comma-separated list of identifiers ("id, name"); the names, trimmed, go to out when given.
    static bool isIdentifierList(const std::string& text, std::vector<std::string>* out = nullptr);
};
