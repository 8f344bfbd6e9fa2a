#pragma once

namespace velhost {

// The program: opens the main window with the engine and the application, runs the event
// loop until the window closes. Returns 0 after a normal close, 1 when the window, the
// engine or the view cannot be created.
int runHost(int argc, char** argv);

} // namespace velhost
