#pragma once
// A DXF drawing file: section templates around the entities the document pages draw (through
// the entity writers of ZDxfDocWriter), then one image definition and one PNG file per picture.
#include <juce_core/juce_core.h>

class ZBaseContainer;

namespace ZDxfDrawingFile
{
// Writes the document containers of the list side by side as one drawing into the target,
// through a temporary sibling renamed over it, and each picture as a PNG file in the folder
// "<name>_images" beside it. False (logged) when nothing or not all of it was written; the
// previous target then stays as it was.
bool Zsave(const juce::Array<ZBaseContainer*>& containers, const juce::File& target);
} // namespace ZDxfDrawingFile
