#pragma once

// One running copy of the program: a lock file in the program folder, held from the
// first call until the process ends.

// True when another running copy holds the lock (this call then holds nothing); false
// once this process holds it.
bool App_PrevInstance();
// Gives the lock up (for tests that start the program twice in one process).
void releaseInstanceLock();
