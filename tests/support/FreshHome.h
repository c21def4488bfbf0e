#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A home folder of its own, new and empty, for the life of the guard: settings and the
// PDF printer's documents folder go there. Throws std::runtime_error when the folder cannot
// be made, so that nothing falls back to the home of whoever runs the tests.
class FreshHome {
public:
    FreshHome();
    ~FreshHome();
    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;

    QString path(const QString& name = {}) const { return name.isEmpty() ? home_.path() : home_.filePath(name); }
    QString documents() const { return path(QStringLiteral("Documents")); }

private:
    QTemporaryDir home_;
    QByteArray oldHome_;
    QByteArray oldConfig_;
};
