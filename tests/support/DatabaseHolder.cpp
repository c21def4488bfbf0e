/*
 * Runs the sqlcipher shell as a separate process that opens the database with its password and
 * holds it as the Hold says. The constructor waits for a printed marker that shows the statements
 * ran. close() commits any transaction, quits and reaps the process, and the destructor calls
 * close().
 */
#include "support/DatabaseHolder.h"

#include "platform/db/Connection.h"


namespace {

QByteArray holdingStatements(DatabaseHolder::Hold hold)
{
    // Each hold reads the schema once so the shell really opens the file. BEGIN takes its read
    // lock at that read, while BEGIN IMMEDIATE takes the write reservation at once.
    switch (hold) {
    case DatabaseHolder::Hold::Open:
        return "SELECT count(*) FROM sqlite_master;\n";
    case DatabaseHolder::Hold::ReadTransaction:
        return "BEGIN; SELECT count(*) FROM sqlite_master;\n";
    case DatabaseHolder::Hold::WriteTransaction:
        return "BEGIN IMMEDIATE; SELECT count(*) FROM sqlite_master;\n";
    }
    return {};
}

} // namespace

const char* holdName(DatabaseHolder::Hold hold)
{
    switch (hold) {
    case DatabaseHolder::Hold::Open:
        return "open";
    case DatabaseHolder::Hold::ReadTransaction:
        return "a read transaction";
    case DatabaseHolder::Hold::WriteTransaction:
        return "a write transaction";
    }
    return "";
}

DatabaseHolder::DatabaseHolder(const QString& path, Hold hold) : hold_(hold)
{
    shell_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    shell_.start("sqlcipher", {path});
    if (!shell_.waitForStarted())
        return;
    QByteArray password = DatabasePassword().toUtf8();
    // Doubling single quotes keeps the password inside the SQL string literal.
    password.replace('\'', "''");
    shell_.write("PRAGMA key = '" + password + "';\n" + holdingStatements(hold) + ".print held\n");
    QByteArray said;
    // The marker can arrive in pieces, so output is gathered; each wait gives up after 10 s of
    // silence.
    while (!said.contains("held\n") && shell_.waitForReadyRead(10000))
        said += shell_.readAllStandardOutput();
    holding_ = said.contains("held\n");   // said once its statements ran
}

DatabaseHolder::~DatabaseHolder()
{
    close();
}

void DatabaseHolder::close()
{
    if (shell_.state() == QProcess::NotRunning)
        return;
    shell_.write(hold_ == Hold::Open ? ".quit\n" : "COMMIT;\n.quit\n");
    shell_.closeWriteChannel();
    // A shell still running after 10 s is killed, and the second wait reaps it.
    if (!shell_.waitForFinished(10000))
        shell_.kill();
    shell_.waitForFinished();
    holding_ = false;
}
