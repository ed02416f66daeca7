#pragma once

#include "HostOptions.h"

namespace host {

// --save-dump and --save-set: the stored game, read and changed through the game's own save
// code before the game starts. Both leave the store closed again.

// Prints the stored record as JSON on stdout. The exit code: 0, or 1 with a message on
// stderr when no record is stored or it is damaged.
int dumpStoredSave(const HostOptions& options);

// Changes the stored record as --save-set asks (a new game first when none is stored) and
// commits it under both keys. False, with the reason on stderr and the store untouched,
// when a name or value is refused or the stored record is damaged.
bool applySaveSet(const HostOptions& options);

}  // namespace host
