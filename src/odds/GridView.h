#pragma once
class FlexGrid;
class OddsGrid;

// Shows a grid's cells, colours, widths, alignments and merges on a flex grid (no fixed
// column), with redrawing off while it fills, and leaves cell (0, 0) current.
void showGrid(FlexGrid& flex, const OddsGrid& grid);
