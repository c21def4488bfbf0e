#pragma once
#include <QString>
#include <QStringList>

// The help as the build ships it in the program folder (davozor/), read as a user reads it.
namespace helppages {

// The help folder of the built program folder.
QString folder();
// The HTML of a page of that folder ("harai.html"); fails the test when it cannot be read.
QString page(const QString& name);
// The part of a page with the given id: the element `<tag id="id">…</tag>`; empty when the
// page has none.
QString part(const QString& html, const QString& tag, const QString& id);
// The names a page quotes as the names of the windows' parts: every 「…」 outside the texts
// the program shows (messages and marks, written in <samp>).
QStringList quotedNames(const QString& html);
// The texts the program shows that a page quotes: every <samp>「…」</samp>, without its brackets.
QStringList shownTexts(const QString& html);

} // namespace helppages
