#pragma once
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

// The lhasa command (Debian package lhasa), an LHA reader that is not ours.

// Whether lhasa lists the member `storedName` (its bytes in the archive) as stored as it
// is (-lh0-) under a level-2 header, and tests its data without error. lhasa exits with 0
// also for an archive whose headers it cannot read, so its listing and report are read.
::testing::AssertionResult lhasaReadsStoredMember(const QString& archive, const QByteArray& storedName);

// Extracts every member of the archive into `folder` with lhasa.
::testing::AssertionResult lhasaExtracts(const QString& archive, const QString& folder);
