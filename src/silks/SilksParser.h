#pragma once
#include <QString>
#include <QStringView>

// The silks description text and its parse: up to three parts separated by "，"
// (body colour; body design or sleeve part; sleeve part or design). Every routine works
// on the module-level state below, as the renderers and the validator share it.

// The text to parse or paint.
extern QString FukuStr;

// Parse results; -1 is "no colour", an empty name "no design".
extern QString FukuPart1;
extern QString FukuPart2;
extern QString FukuPart3;
extern long DoColor;
extern long DoDesColor;
extern QString DoDes;
extern long SodeColor;
extern long SodeDesColor;
extern long SodeDesColor2;   // hoop colour of 鋸一輪, 鋸二輪, 鋸三輪
extern QString SodeDes;

// The sleeve part being read and the position of "袖" in it (from 1); after a split, the
// position of the second "，" (0 for none).
extern QString SodeText;
extern int FukuFound;

// The quiz's flag: false once a text cannot be drawn in full.
extern bool QuizFukuOK;

// The value of a colour name in the active palette (白 and 黒 fixed); -1 for no name.
bool isColorName(QStringView name);
long colorOfName(QStringView name);
// Length of the colour name at the head of a text (1 or 2), 0 when none stands there.
int headColorLength(QStringView text);

bool isBodyDesign(QStringView name);
bool isSleeveDesign(QStringView name);

// Sets the parts, the parse results and the sleeve scratch back to their start values.
void clearFukuParse();
// Cuts FukuStr at the first two "，" into FukuPart1 to FukuPart3 (further commas stay in
// part 3); FukuFound ends as the position of the second "，".
void splitFuku();
// The 鋸歯形 rule after a design in part 3: a hoop sleeve design becomes the matching
// sawtooth hoop (hoops keep their colour as SodeDesColor2); otherwise the sleeves take the
// body design and its colour.
void applySawtoothRule();

// Acceptance test: a text outside the grammar becomes "白" with empty parts 2 and 3.
void FukuCheck();
// Fills the parse results from an accepted FukuStr; sleeve parts through SodeSet.
void FukuParse();
// Reads the sleeve part SodeText ("袖" at FukuFound) into the sleeve results.
void SodeSet();
// SodeSet for the quiz: a colour it cannot read, or a sleeve part of a colour and "袖"
// alone, sets QuizFukuOK to false.
void SodeSet3();
// FukuParse for the quiz: sets QuizFukuOK to false and stops at the first part it cannot
// read (a one-part text among them).
void quizFukuParse();
