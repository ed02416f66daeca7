#pragma once

#include <string>

namespace host {

// Opens an address in the desktop's browser through `xdg-open`, started directly (the address
// is one argument, never seen by a shell) and not waited for. False, logged, when the program
// cannot be started.
bool openInBrowser(const std::string& url);

}  // namespace host
