/*
 * Takes one master document from text to database tables: ParseCenter first reads all of it into
 * memory, and only a complete result reaches dataRegisterAll.
 */
#include "Data/MasterImport.h"

#include "Data/DataCenter.h"
#include "Data/ParseCenter.h"
#include "engine/Log.h"

bool MasterImport::importJson(kMasterType kind, const char* text, int length) {
    ParseCenter parser(kind);
    // The table map is empty when ParseCenter's constructor has no case for the kind.
    if (parser.getTableMap().empty()) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    if (!parser.dataParse(text, length)) {
        ENGINE_LOG_FAILURE();
        return false;
    }
    if (!DataCenter<sqliteDAO*>::dataRegisterAll(parser.getTableMap(), parser.getDataMap())) {
        ENGINE_LOG_FAILURE();
        engine::Log::print(engine::LogPriority::Error, "MasterImport", "the %s tables are unchanged",
                           masterTypeName(kind));
        return false;
    }
    return true;
}
