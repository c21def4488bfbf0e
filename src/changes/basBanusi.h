#pragma once
#include <QString>
#include <QStringList>

class QIODevice;
class QLineEdit;
class QListWidget;

// The owner-silks search over data/fukup.dat: fixed records of 79 bytes, owner name in
// bytes 1-38 and silks text in bytes 39-76 (CP932, padded with half-width blanks), sorted
// by owner name under jpTextCompare. Each probe reads one record; the file is opened for
// one search and closed after it.

constexpr int kFukupRecordSize = 79;
constexpr int kFukupFieldSize = 38;

// The file's full path; the window that holds the owner panel sets it on loading
// (dataPath("fukup.dat")).
extern QString FukupPath;
// The owner name searched, exactly as typed (not trimmed).
extern QString NusiKey;
// The silks text of an exact hit; empty when there is none.
extern QString NusiFuku;
// True while a click on the list searches (only an exact hit counts then).
extern bool NusiExactOnly;

// Halving search for NusiKey in the open file. Sets NusiFuku on an exact hit. Otherwise,
// unless NusiExactOnly, the first probe that meets an owner beginning with the key lists
// the whole run of such owners into `run`, in file order, and ends without a hit. An empty
// file has no hit; a trailing part of a record is not read.
void Banusi_Search(QIODevice& file, QStringList& run);

// What a search of the owner panel leaves for its window to do with the silks box and the
// preview: Refused, nothing (a message was shown); NoHit, empty the silks box and clear
// the preview; Hit, put NusiFuku into the silks box and preview it.
enum class NusiResult { Refused, NoHit, Hit };

// The owner panel's search button ("検索"): "馬主を入力して下さい！" and focus back for an
// empty owner box, "勝負服データがありません！" (critical) without the file; otherwise the
// list is emptied, the run of a prefix listed, or "データなし" when there is no hit at all.
NusiResult Banusi_SerchClick(QLineEdit& txtNusi, QListWidget& lstNusi);
// A click on the list entry `entry`: the owner box takes it and only an exact hit counts;
// the list is emptied ("勝負服データがありません！" without the file).
NusiResult Banusi_ListClick(QLineEdit& txtNusi, QListWidget& lstNusi, const QString& entry);
