/*
 * Runs the lhasa command found on the PATH and reads its output to judge an archive: the listing
 * and test report of one stored member, or an extraction into a folder. Each call goes through one
 * helper that starts the command and keeps whether it finished normally, its exit code and its
 * standard output. A run that did not finish or exited with an error becomes a test failure that
 * carries that output.
 */
#include "support/LhasaCommand.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace {

struct LhasaRun {
    bool ran = false;
    int exitCode = -1;
    QByteArray output;
};

LhasaRun lhasa(const QStringList& args)
{
    LhasaRun run;
    // With no lhasa on the PATH the run stays not ran, which failed reports as a missing command.
    const QString program = QStandardPaths::findExecutable("lhasa");
    if (program.isEmpty())
        return run;
    QProcess process;
    process.start(program, args);
    // A run over one minute, or one that crashed, counts as not finished; its exit code and output
    // are still read.
    run.ran = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput();
    return run;
}

::testing::AssertionResult failed(const char* command, const LhasaRun& run)
{
    if (!run.ran)
        return ::testing::AssertionFailure() << "the lhasa command is missing or did not finish";
    return ::testing::AssertionFailure() << "lhasa " << command << " exited with " << run.exitCode << ":\n"
                                         << run.output.toStdString();
}

// lhasa prints every byte of a name outside printable ASCII as "?".
QByteArray printed(QByteArray name)
{
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            c = '?';
    return name;
}

} // namespace

::testing::AssertionResult lhasaReadsStoredMember(const QString& archive, const QByteArray& storedName)
{
    const QByteArray name = printed(storedName);
    // "vv" lists each member as its name on one line, then a line of its method, sizes,
    // CRC and date that ends in its header level, "[2]".
    const LhasaRun list = lhasa({"vv", archive});
    if (!list.ran || list.exitCode != 0)
        return failed("vv", list);
    const QList<QByteArray> lines = list.output.split('\n');
    // A listing line must equal the name as a whole, and the line after it must exist, since it
    // holds the details.
    const auto at = std::find(lines.begin(), lines.end(), name);
    if (at == lines.end() || at + 1 == lines.end())
        return ::testing::AssertionFailure() << "lhasa does not list " << name.toStdString() << ":\n"
                                             << list.output.toStdString();
    const QByteArray details = (at + 1)->trimmed();
    if (!details.contains(" -lh0- ") || !details.endsWith("[2]"))
        return ::testing::AssertionFailure() << name.toStdString() << " is no -lh0- member of level 2: "
                                             << details.toStdString();

    const LhasaRun test = lhasa({"t", archive});
    if (!test.ran || test.exitCode != 0)
        return failed("t", test);
    // The test report names each member followed by a tab and "- Tested"; the exit code alone does
    // not show that the member was read.
    if (!test.output.contains(name + "\t- Tested"))
        return ::testing::AssertionFailure() << "lhasa does not test " << name.toStdString() << ":\n"
                                             << test.output.toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult lhasaExtracts(const QString& archive, const QString& folder)
{
    // lhasa's option "w=" names the folder to extract into.
    const LhasaRun run = lhasa({"xfw=" + folder, archive});
    if (!run.ran || run.exitCode != 0)
        return failed("x", run);
    return ::testing::AssertionSuccess();
}
