/*
 * Creates the player tables through the game's own DAO singletons, so their columns come from the
 * game code. The database path and key must be set first, since tables take their path when built.
 */
#include "support/PlayerTables.h"

#include "DataModel/DAO/Player/PlayerCharaDAO.h"
#include "DataModel/DAO/Player/PlayerDAO.h"
#include "DataModel/DAO/Player/PlayerInformationDAO.h"
#include "DataModel/DAO/Player/PlayerItemDAO.h"
#include "DataModel/DAO/Player/PlayerSettingDAO.h"
#include "DataModel/DAO/Player/PlayerStoryDAO.h"

void PlayerTables::create() {
    PlayerDAO::getInstance()->createTable();
    PlayerSettingDAO::getInstance()->createTable();
    PlayerCharaDAO::getInstance()->createTable();
    PlayerItemDAO::getInstance()->createTable();
    PlayerStoryDAO::getInstance()->createTable();
    PlayerInformationDAO::getInstance()->createTable();
}
