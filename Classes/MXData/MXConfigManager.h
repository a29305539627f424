// Loads the tables in their fixed order, in two phases.
//
// LoadConfig (start-up): the index, then the UI and background tables the first screens need.
// LoadGame (first step of the loading screen): the twelve other tables. Each phase stops at
// the first table that fails and returns false; the game goes on regardless, with the tables
// after it empty, so lookups return null. Neither phase reloads anything: a second LoadGame
// fails at its first table.
#pragma once

class MXConfigManager {
public:
    static MXConfigManager& SharedConfigManager();

    bool LoadConfig();
    bool LoadGame();

private:
    MXConfigManager() = default;
};
