#pragma once

class QWidget;

// What start-up offers when parts of the program folder are missing.

// With the horse-name-origin texts wanted (HoyuUpdate "1"), data/origin missing and texts
// in the record folder to set them up from (HOYU): asks whether to set them up; Yes
// creates the folder and downloads every text, No turns the texts off (File/Origin "0").
// Without texts in the record folder nothing is asked.
void offerOriginSetup();

// On the first start (no data update yet) with records in the data service's record
// folder, by default the bundled sample week: runs the data update once in view and
// makes the newest meeting day of the index the day to open (File/LastYMD). A record
// folder that is missing or cannot be read is named in a message, and the start goes on
// with no day; the update tells of one without race data.
// A start whose week database was just made from its template (`newWeek`: a new program
// folder, a data folder deleted) is a first start as well: the from-times and the day to
// reopen, which describe data this folder does not hold, are reset first; a settings file
// that does not take them is named in a message.
void firstStartUpdate(QWidget* parent, bool newWeek);
