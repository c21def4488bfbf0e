#pragma once
#include <functional>

// The program's waits (polls of the data service, pauses before a refetch). Tests install
// a shorter or recording wait so that no test sleeps for real.
void Sleep(int milliseconds);

using SleepHandler = std::function<void(int milliseconds)>;
// An empty handler restores the real wait.
void setSleepHandler(SleepHandler handler);
