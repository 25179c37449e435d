#pragma once

#include "Data/kMasterType.h"

// The import of one downloaded master archive's JSON (already taken out of its container): parse, then
// replace every table of the kind in one transaction. Runs on the import thread.
class MasterImport {
public:
    // False (logged) when the text is not a well-formed document of the kind or a table can't be
    // replaced; every table of the kind is then as it was, so the caller must not raise the kind's version.
    static bool importJson(kMasterType kind, const char* text, int length);
};
