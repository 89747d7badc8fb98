#pragma once
// Cell pictures of the levels: a picture drawn from coloured shapes is cut into cells
// (a Voronoi partition inside each colour region), and every cell is written as two
// piece pictures — its unpainted and its painted view — named by the level authoring
// scheme, with a pieces.json listing names, colours, positions, sizes and outlines.
#include <set>
#include <string>

#include "Recipe.h"

namespace cg {

// Renders every picture of a "pieces" recipe; returns the number of piece files written.
int RenderPieces(const RecipeFile& recipe, const std::string& outRoot, const std::set<std::string>& only);

}  // namespace cg
