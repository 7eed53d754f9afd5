#pragma once

// Process-wide start-up state: the abort flag (a start-up failure or a lost database; while it is set
// the exit path leaves the database alone) and the request to end the application.
class AppState {
public:
    static bool abortFlag();
    static void setAbortFlag(bool value);
    static bool terminationRequested();
    // Ends the event loop once control returns to it; before the loop runs, the start-up checks the flag.
    static void requestTermination();
    static void reset(); // for tests
};
