#pragma once
#include <QImage>

#include <array>

class Printer;

// The page of silks prints that the temporary change window collects over several clicks:
// columns from the left, pictures down each column, in twips. The values outlive the
// window: x of the column placed last (0 on an empty page), and y of the picture placed
// last and the clicks placed on the page.
extern int HenkoPrnX;
extern std::array<int, 2> HenkoPrnCnt;

// Geometry of the page: each picture 790 x 730, column k at x 815k, picture j at y 730j.
constexpr int kSilksPrintWidth = 790;
constexpr int kSilksPrintHeight = 730;
constexpr int kSilksColumnStep = 815;
constexpr int kSilksColumnsPerPage = 16;

// The printer of that page: a document of its own, which no other print lands on.
Printer& henkoPrinter();

// One click: `columns` columns of `pictures` copies of the cell, on a landscape page.
// Returns true when the page cannot take another click of that many columns.
// Throws PrinterError when the printer fails.
bool placeSilksPrints(const QImage& cell, int columns, int pictures);
// Prints the page (nothing when none is pending) and empties it. Throws PrinterError.
void endSilksPage();
// Discards the page and empties it.
void dropSilksPage();
