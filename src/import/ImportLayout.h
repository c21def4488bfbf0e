#pragma once
#include <QString>

#include <span>

// A record layout as data: its fields in record order, each with its byte position, its
// length, how its value is stored and its column; repeated groups as a group row with the
// fields of one repetition.

enum class Rule {
    AsCut,        // the cut text unchanged, blanks included
    TrimOrBlank,  // blanks removed at both ends; nothing left -> one blank
    Trim,         // blanks removed at both ends, possibly empty
    Blank,        // always one blank (the field is still cut)
    Joined,       // appended as cut to the field before it (same column)
    Skip,         // cut, not stored
    NewerOnly,    // a piece of the newer layout only: cut there, never stored
};

// Turns a cut field into its stored value under `rule` (AsCut, TrimOrBlank, Trim, Blank),
// in the cut text's own buffer.
void toStoredValue(Rule rule, QString& cut);

struct Field {
    int pos;             // in a layout: byte position from 1; in a group: offset from 0
    int len;             // bytes
    Rule rule;
    const char* column;  // in a group, '#' stands for the repetition number
};

// One row of a layout: a field, or a group repeated `times` times whose repetitions are
// either numbered columns of the main row or rows of a detail table.
struct Item {
    Field field;
    std::span<const Field> group = {};
    int times = 0;
    int table = -1;  // detail table the repetitions go to; -1: columns of the main row
};

constexpr Item field(int pos, int len, Rule rule, const char* column = nullptr)
{
    return {{pos, len, rule, column}};
}
// Repetition n fills the group's columns with '#' replaced by n (times 1: the fields as they are).
constexpr Item columns(int pos, int times, std::span<const Field> group)
{
    return {{pos, 0, Rule::AsCut, nullptr}, group, times, -1};
}
// Repetition n is slot n of detail table `table`.
constexpr Item rows(int pos, int times, std::span<const Field> group, int table)
{
    return {{pos, 0, Rule::AsCut, nullptr}, group, times, table};
}

// Bytes of one repetition; -1 when the offsets do not follow each other.
constexpr int groupWidth(std::span<const Field> group, bool newer)
{
    int offset = 0, width = 0;
    for (const Field& f : group) {
        if (f.pos != offset)
            return -1;
        offset += f.len;
        if (newer || f.rule != Rule::NewerOnly)
            width += f.len;
    }
    return width;
}

// Length of the record that the layout describes, in the newer or the older layout; -1
// when a position of the (newer) layout does not follow from the lengths before it.
constexpr int recordLength(std::span<const Item> layout, bool newer = true)
{
    int pos = 1, length = 0;
    for (const Item& item : layout) {
        if (item.field.pos != pos)
            return -1;
        int bytes = item.field.len, newerBytes = item.field.len;
        if (!item.group.empty()) {
            const int w = groupWidth(item.group, newer), nw = groupWidth(item.group, true);
            if (w < 0 || nw < 0)
                return -1;
            bytes = w * item.times;
            newerBytes = nw * item.times;
        } else if (!newer && item.field.rule == Rule::NewerOnly) {
            bytes = 0;
        }
        pos += newerBytes;
        length += bytes;
    }
    return length;
}

// How the repetitions of a detail table's group become rows.
enum class Slots {
    NonBlankKey,  // a row for every slot whose key field is not all blanks
    Counted,      // a row for each of the first N slots, N read from a head column
};
enum class OnUpdate {
    EachRow,     // each row updated where not newer; a row the table lacks is added
    ReplaceAll,  // the race's rows replaced by the record's when its head row was written
};

// A table of detail rows: the head row's MakeDate and race key, then one slot's fields.
struct DetailTable {
    const char* name;
    const char* slotKey;    // the slot's key column within the race
    Slots stored;           // which slots become rows
    const char* headColumn; // NonBlankKey: flag whose "0" suppresses every row; Counted: the count
    OnUpdate onUpdate;
};

// Whether a record may rewrite the stored row of its key.
enum class Guard {
    MakeDate,  // only a stored row not newer than the record (a row without MakeDate is oldest)
    None,      // always: the latest record delivered holds
};

// Everything the importer engine needs to store one record type.
struct ImportSpec {
    std::span<const Item> layout;
    const char* table;                     // the main row's table
    std::span<const char* const> key;      // its key
    std::span<const DetailTable> details;  // indexed by Item::table
    Guard guard = Guard::MakeDate;
};

// Bytes 1 to 11 of every record: type, data kind and creation date (joined into MakeDate).
inline constexpr Field kRecordHead[] = {
    {0, 2, Rule::AsCut, "RecordSpec"},
    {2, 1, Rule::AsCut, "DataKubun"},
    {3, 4, Rule::AsCut, "MakeDate"},
    {7, 2, Rule::Joined, "MakeDate"},
    {9, 2, Rule::Joined, "MakeDate"},
};

// Bytes 12 to 27 of the race records: the race key.
inline constexpr Field kRaceKeyFields[] = {
    {0, 4, Rule::AsCut, "Year"},
    {4, 4, Rule::AsCut, "MonthDay"},
    {8, 2, Rule::AsCut, "JyoCD"},
    {10, 2, Rule::AsCut, "Kaiji"},
    {12, 2, Rule::AsCut, "Nichiji"},
    {14, 2, Rule::AsCut, "RaceNum"},
};

// Bytes 12 to 25: the meeting-day key, the race key without RaceNum.
inline constexpr std::span<const Field> kDayKeyFields = std::span(kRaceKeyFields).first(5);

// The announcement time: month, day, hour and minute joined into HappyoTime.
inline constexpr Field kHappyoTime[] = {
    {0, 2, Rule::AsCut, "HappyoTime"},
    {2, 2, Rule::Joined, "HappyoTime"},
    {4, 2, Rule::Joined, "HappyoTime"},
    {6, 2, Rule::Joined, "HappyoTime"},
};

// The race key, the key of every race table and the lead of every detail row.
inline constexpr const char* kRaceKey[] = {"Year", "MonthDay", "JyoCD", "Kaiji", "Nichiji", "RaceNum"};
