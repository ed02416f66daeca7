#pragma once

namespace host {

class HeadlessRunner;

// What the game did in a headless run, added to the report: `save` (the saved game as the
// game holds it at the end, with the record's own names) and `events` (every custom event
// dispatched, with the frame it came in).
void attachGameTrace(HeadlessRunner& runner);

}  // namespace host
