#pragma once

#include "support/MasterDatabase.h"

#include <ctime>
#include <map>
#include <string>
#include <vector>

class GameData;

// A game database with every player table, the word handles named, the device clock fixed and small
// master tables written on request; load() then runs GameData::init() on it. Construct it first.
class GameWorld : public MasterDatabase {
public:
    // Saturday 2 December 2017, 12:00:00 in Asia/Tokyo.
    static constexpr std::time_t kNoon = 1512183600;

    typedef std::map<std::string, std::string> Row;

    GameWorld();

    // Replaces the table: the first column is the integer key, every other column text.
    void table(const std::string& name, const std::vector<std::string>& columns,
               const std::vector<std::vector<std::string>>& rows);
    // One row of "stage" or "setting" from column values; the defaults below fill what a test leaves out.
    void stage(const Row& values) { stages({values}); }
    void stages(const std::vector<Row>& rows);
    void setting(const Row& values);
    // The characters with their charaType, in "chara".
    void charas(const std::map<int, int>& charaTypes);

    // Writes the player row (tutorial finished unless given) and loads the game state.
    GameData* load(const Row& playerColumns = {});

    // Default stage 4: 5 talks refilling every 600 s, up to 10 items every 30 s (60 s in the background),
    // a care gauge of 1000.
    static Row defaultStage();
};
