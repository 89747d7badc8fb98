#pragma once
// The cell-contrast check of the painted tables: every unpainted cell of every cell
// picture must stand out from the style's background under it. The measure is the
// CIE76 colour difference (ΔE in L*a*b*) between the cell's mean colour and the mean
// colour of the background it covers; below the minimum a player cannot tell the cell
// from the table.
#include <string>
#include <vector>

namespace cg {

// Colour difference of two sRGB colours (0..255 each), CIE76 ΔE.
double DeltaE(const double a[3], const double b[3]);

struct ContrastReport {
  std::vector<std::string> lines;     // one per table: its weakest cell and its ΔE
  std::vector<std::string> failures;  // one per cell below the minimum, naming its file
};

// Checks every assets/pieces/<style>/level*/pieces.json against
// assets/styles/<style>/sprites/background.png. An unreadable file is a failure line.
ContrastReport CheckCellContrast(const std::string& assetsRoot, double minimum);

}  // namespace cg
