// A short wait on the user-interface thread (for another program's file
// lock, say) that keeps the windows drawn.
#pragma once

// Repaints what needs it, taking no user input and running no timer. False
// once the program is ending (PostQuitMessage), so that the wait can stop.
bool RepaintWhileWaiting();
