#pragma once

#include "HostOptions.h"

namespace host::writer {

// --script or --storyboard was asked for.
[[nodiscard]] bool isWriterRun(const HostOptions& options);

// Plays the writer's script (window or headless) or makes its storyboard, on a scratch copy of
// the saved game: the real one is never opened for writing. The process exit code: 0 when the
// script played to its end (or for the length asked, or until the window closed) and the sheets
// were written.
int runWriterTool(const HostOptions& options);

}  // namespace host::writer
