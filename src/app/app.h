#pragma once

namespace korvath::app {

// Runs the program: start-up, the windows, shutdown. Returns the exit status.
int Run(int argc, char** argv);

}  // namespace korvath::app
