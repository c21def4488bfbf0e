// mkdb <database> <schema.sql>...: makes a new empty database keyed with the templates'
// password and runs the schema scripts on it, in the order given.
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A database path alone is enough: with no scripts the loop below runs zero times and an empty
    // keyed database is still made.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: mkdb <database> <schema.sql>...\n");
        return 2;
    }
    const QString target = args[1];
    // The database is built under a side name so the target is replaced only after every script
    // has run and the connection is closed; any leftover from an earlier run is removed first.
    const QString partial = target + ".part";
    QFile::remove(partial);
    try {
        Connection cn;
        cn.Create(partial, kDefaultDatabasePassword);
        for (const QString& script : args.mid(2)) {
            QFile file(script);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "mkdb: cannot read %s\n", qPrintable(script));
                return 1;
            }
            // Each script runs in a transaction of its own, committed before the next script is
            // read.
            cn.BeginTrans();
            cn.ExecuteScript(QString::fromUtf8(file.readAll()));
            cn.CommitTrans();
        }
        cn.Close();
    } catch (const DbError& e) {
        std::fprintf(stderr, "mkdb: %s\n", e.what());
        QFile::remove(partial);
        return 1;
    }
    // QFile::rename does not overwrite an existing file, so the old target is removed first.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        std::fprintf(stderr, "mkdb: cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
