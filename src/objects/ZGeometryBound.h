#pragma once
// Positions and sizes of sizable components (containers' sizes too) read from a file stop at
// plus or minus this, so sums of a few of them (an item's far edge, a drawing's origin added)
// stay within an int.
constexpr int Z_GEOMETRY_BOUND = 1 << 28;
