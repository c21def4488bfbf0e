#pragma once
#include <QString>

#include <sys/types.h>

// The process that holds the engine's shared lock bytes of the database file at `path`, as
// another process sees them: the one whose lock keeps a writer (and an outside reader's
// fold of the log) away; 0 when none holds them, -1 when the file cannot be asked. A process
// never sees its own locks, so the question is asked from a child of the caller.
pid_t databaseLockHolder(const QString& path);
