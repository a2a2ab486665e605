#pragma once
// Loads the built-in definition libraries (and, in a build with the GUI layer, starts that
// layer) for the targets whose inputs need them; run once before the first input.
void ZfuzzLoadDefinitions();
