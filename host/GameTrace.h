#pragma once

namespace host {

class HeadlessRunner;

// What the game did in a headless run, added to the report: `save` (the saved game as the
// game holds it at the end, with the record's own names), `events` (every custom event
// dispatched, with the frame it came in), `subscenes` (every home sub-scene shown: class
// and tag), `scripts` (every script started and how it ended) and `popups` (every modal
// window shown, with its texts). All come from observer hooks of the game and the engine,
// so a run spends nothing on them between those moments.
void attachGameTrace(HeadlessRunner& runner);

}  // namespace host
