#pragma once

#include "support/TempDir.h"

#include <string>

// A fresh game database per test: the engine's writable path points at a temporary directory and the
// database key is set. Create it before the first table object, since tables take their path when built.
class TestDatabase {
public:
    static constexpr const char* kKey = "testdbkeyabc";

    TestDatabase();

    const std::string& dir() const { return dir_.path(); }
    std::string path() const { return dir_.path() + "lirra.db"; }

    // Runs SQL on its own keyed connection (to plant triggers, read raw values, break tables); the SQLite
    // result code.
    int exec(const std::string& sql) const;
    // The first column of the first row as text; empty when there is none.
    std::string scalar(const std::string& sql) const;

private:
    TempDir dir_;
};
