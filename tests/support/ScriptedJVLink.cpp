/*
 * Lets a test stand in for the data service: each call is logged in calls_ and answered from a
 * queue of its own operation, filled by the builder methods, with a fixed quiet answer once that
 * queue is empty. The program never holds the ScriptedJVLink itself. ScriptedJVLinkInPlace
 * installs a maker that hands out ForwardedJVLink objects, each passing every call to the one
 * script, so every control the program makes shares one set of queues and one call log. The script
 * must therefore outlive the guard and every control made while the guard lived.
 */
#include "support/ScriptedJVLink.h"

#include <algorithm>

namespace {

// A control the program owns that passes every call to the test's script.
class ForwardedJVLink : public JVLink {
public:
    explicit ForwardedJVLink(ScriptedJVLink& to) : to_(to) {}
    int JVInit(const QString& sid) override { return to_.JVInit(sid); }
    int JVOpen(const QString& dataspec, const QString& fromtime, int option, int& readcount, int& downloadcount,
               QString& lastfiletimestamp) override
    {
        return to_.JVOpen(dataspec, fromtime, option, readcount, downloadcount, lastfiletimestamp);
    }
    int JVRealTimeOpen(const QString& dataspec, const QString& key) override
    {
        return to_.JVRealTimeOpen(dataspec, key);
    }
    int JVStatus() override { return to_.JVStatus(); }
    int JVRead(QByteArray& buff, int size, QString& fileName) override { return to_.JVRead(buff, size, fileName); }
    int JVSkip() override { return to_.JVSkip(); }
    int JVClose() override { return to_.JVClose(); }
    int JVSettingsDialog() override { return to_.JVSettingsDialog(); }
    int JVVideoCheck(const QString& key) override { return to_.JVVideoCheck(key); }
    int JVVideoPlay(const QString& key) override { return to_.JVVideoPlay(key); }
    int JVSilksPicture(const QString& pattern, const QString& filepath) override
    {
        return to_.JVSilksPicture(pattern, filepath);
    }
    QStringList faults() const override { return to_.faults(); }

private:
    // A reference only: the forwarded control never owns or copies the script.
    ScriptedJVLink& to_;
};

} // namespace

// setJVLinkMaker hands back the maker it replaces, kept here so the destructor can put it back;
// guards built inside one another unwind correctly only when they end in reverse order.
ScriptedJVLinkInPlace::ScriptedJVLinkInPlace(ScriptedJVLink& link)
    : replaced_(setJVLinkMaker([&link] { return std::make_unique<ForwardedJVLink>(link); }))
{
}

ScriptedJVLinkInPlace::~ScriptedJVLinkInPlace()
{
    setJVLinkMaker(std::move(replaced_));
}

ScriptedJVLink& ScriptedJVLink::init(int result)
{
    return push(init_, result);
}

ScriptedJVLink& ScriptedJVLink::open(int result, int readCount, int downloadCount, const QString& lastFileTimestamp)
{
    open_.push_back({result, readCount, downloadCount, lastFileTimestamp});
    return *this;
}

ScriptedJVLink& ScriptedJVLink::realTimeOpen(int result)
{
    return push(realTimeOpen_, result);
}

ScriptedJVLink& ScriptedJVLink::status(int result)
{
    return push(status_, result);
}

ScriptedJVLink& ScriptedJVLink::read(int result)
{
    read_.push_back({result, {}, {}, {}});
    return *this;
}

// The stored result is the record's length, e.g. 12 for 12 bytes, but JVRead works the returned
// length out again after cutting the record to the requested size.
ScriptedJVLink& ScriptedJVLink::record(const QByteArray& bytes, const QString& fileName)
{
    read_.push_back({static_cast<int>(bytes.size()), bytes, fileName, {}});
    return *this;
}

// The stored 0 is never returned: JVRead runs and drops action entries before it picks an answer.
ScriptedJVLink& ScriptedJVLink::act(std::function<void()> action)
{
    read_.push_back({0, {}, {}, std::move(action)});
    return *this;
}

ScriptedJVLink& ScriptedJVLink::skip(int result)
{
    return push(skip_, result);
}

ScriptedJVLink& ScriptedJVLink::close(int result)
{
    return push(close_, result);
}

ScriptedJVLink& ScriptedJVLink::settingsDialog(int result)
{
    return push(settings_, result);
}

ScriptedJVLink& ScriptedJVLink::videoCheck(int result)
{
    return push(videoCheck_, result);
}

ScriptedJVLink& ScriptedJVLink::videoPlay(int result)
{
    return push(videoPlay_, result);
}

ScriptedJVLink& ScriptedJVLink::silksPicture(int result)
{
    return push(silks_, result);
}

ScriptedJVLink& ScriptedJVLink::fault(const QString& line)
{
    faults_ << line;
    return *this;
}

std::vector<int> ScriptedJVLink::ids() const
{
    std::vector<int> ids;
    for (const Call& c : calls_)
        ids.push_back(c.id);
    return ids;
}

// Counts over the whole log, e.g. three JVRead calls and one JVClose give count(JVReadId) == 3.
int ScriptedJVLink::count(int id) const
{
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; }));
}

// Faults and the call log are not checked, but an act() entry that no read reached still counts as
// unused.
bool ScriptedJVLink::scriptUsedUp() const
{
    return init_.empty() && open_.empty() && realTimeOpen_.empty() && status_.empty() && read_.empty()
        && skip_.empty() && close_.empty() && settings_.empty() && videoCheck_.empty() && videoPlay_.empty()
        && silks_.empty();
}

ScriptedJVLink& ScriptedJVLink::push(std::deque<int>& script, int result)
{
    script.push_back(result);
    return *this;
}

// Pops the next scripted result, or returns quiet and leaves the script as it is when it is empty.
int ScriptedJVLink::answer(std::deque<int>& script, int quiet)
{
    if (script.empty())
        return quiet;
    const int result = script.front();
    script.pop_front();
    return result;
}

int ScriptedJVLink::JVInit(const QString& sid)
{
    calls_.push_back({JVInitId, {sid}});
    return answer(init_, JVOk);
}

int ScriptedJVLink::JVOpen(const QString& dataspec, const QString& fromtime, int option, int& readcount,
                           int& downloadcount, QString& lastfiletimestamp)
{
    calls_.push_back({JVOpenId, {dataspec, fromtime, QString::number(option)}});
    // An unscripted open answers JVNoData with zero counts and an empty timestamp.
    OpenAnswer a{JVNoData, 0, 0, {}};
    if (!open_.empty()) {
        a = open_.front();
        open_.pop_front();
    }
    readcount = a.readCount;
    downloadcount = a.downloadCount;
    lastfiletimestamp = a.lastFileTimestamp;
    // Kept so that JVStatus, once its own script is empty, reports this count: open(0, 5, 3) makes
    // later unscripted status calls return 3.
    lastDownloadCount_ = a.downloadCount;
    return a.result;
}

int ScriptedJVLink::JVRealTimeOpen(const QString& dataspec, const QString& key)
{
    calls_.push_back({JVRealTimeOpenId, {dataspec, key}});
    return answer(realTimeOpen_, JVNoData);
}

int ScriptedJVLink::JVStatus()
{
    calls_.push_back({JVStatusId, {}});
    return answer(status_, lastDownloadCount_);
}

int ScriptedJVLink::JVRead(QByteArray& buff, int size, QString& fileName)
{
    // Logged once, before any action runs, whatever the answer turns out to be.
    calls_.push_back({JVReadId, {QString::number(size)}});
    buff.clear();
    // Every action at the front runs before an answer is chosen; each is moved out and popped
    // before it runs, so an action that adds to the script or reads again never meets itself.
    while (!read_.empty() && read_.front().action) {
        const std::function<void()> action = std::move(read_.front().action);
        read_.pop_front();
        action();
    }
    // Actions can use up the script, in which case this read ends the records.
    if (read_.empty())
        return JVEnd;
    const ReadAnswer a = read_.front();
    read_.pop_front();
    // A longer record is cut: with size 4 and a 10-byte record the buffer gets 4 bytes, 4 is
    // returned and the other 6 are lost. A read() entry has an empty record, so its scripted code
    // comes back with an empty buffer and file name.
    buff = a.record.left(size);
    fileName = a.fileName;
    return a.record.isEmpty() ? a.result : static_cast<int>(buff.size());
}

int ScriptedJVLink::JVSkip()
{
    calls_.push_back({JVSkipId, {}});
    return answer(skip_, JVOk);
}

int ScriptedJVLink::JVClose()
{
    calls_.push_back({JVCloseId, {}});
    return answer(close_, JVOk);
}

int ScriptedJVLink::JVSettingsDialog()
{
    calls_.push_back({JVSettingsDialogId, {}});
    return answer(settings_, JVOk);
}

int ScriptedJVLink::JVVideoCheck(const QString& key)
{
    calls_.push_back({JVVideoCheckId, {key}});
    // Unscripted video checks answer JVVideoNotPublic, not JVOk.
    return answer(videoCheck_, JVVideoNotPublic);
}

int ScriptedJVLink::JVVideoPlay(const QString& key)
{
    calls_.push_back({JVVideoPlayId, {key}});
    return answer(videoPlay_, JVOk);
}

int ScriptedJVLink::JVSilksPicture(const QString& pattern, const QString& filepath)
{
    calls_.push_back({JVSilksPictureId, {pattern, filepath}});
    return answer(silks_, JVOk);
}
