#pragma once

namespace host {

class HeadlessRunner;

// What the game did in a headless run, added to the report: `save` (the saved game as the
// game holds it at the end, with the record's own names), `events` (every custom event
// dispatched, with the frame it came in, and the count `n` an old men's entry asks for),
// `subscenes` (every home sub-scene shown: class and tag), `scripts` (every script started
// and how it ended), `popups` (every modal window shown, with its texts) and
// `tutorialSteps` (every step the tutorial stored, in turn). All come from observer hooks of
// the game and the engine, so a run spends nothing on them between those moments.
void attachGameTrace(HeadlessRunner& runner);

}  // namespace host
