#pragma once

// The player tables a game session starts with (player, setting, chara, item, story, information),
// created empty. Worlds that need more tables create those after.
class PlayerTables {
public:
    static void create();
};
