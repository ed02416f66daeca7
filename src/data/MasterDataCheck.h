#pragma once

#include "data/DataManager.h"

#include <string>

// What the game relies on in its fixed tables: growth rows for levels 1 to the last, one
// after another, each with exp above 0 but the last; every level's look in the looks table;
// traps 1..19 and the special items; spawn rows that name existing old men, zombies and
// traps; no NULL where a number is read. Bad rows would otherwise be played and stored (one
// bad growth row clears the game on every pick).
// Answers "" when the tables hold, else the first fault: "table T, row N (its key): rule",
// N counting in the order the rows were read.
[[nodiscard]] std::string checkMasterData(const DataManager& data);

// Loads the resource into `data` and checks it: "" when sound, else "master data: " and
// the fault (or why the database cannot be read).
[[nodiscard]] std::string loadCheckedMasterData(DataManager& data);
