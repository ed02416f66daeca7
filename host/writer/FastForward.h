#pragma once

namespace tinyxml2 {
class XMLDocument;
}  // namespace tinyxml2

namespace host::writer {

// Rewrites a script so that it starts at the first step on or after `line` with the stage the
// steps before it leave: those steps still run, but without their waits. Their lines of talk,
// waits, flashes, shakes and sound effects go; their transforms take no time; sheets, shapes,
// objects and the music that would be playing stay. False when no step is on or after `line`.
bool fastForward(tinyxml2::XMLDocument& document, int line);

}  // namespace host::writer
