#pragma once
// The drawings of a project that can be exported one by one: the project overview and every
// DSP schematic design, their captions and file names, and writing them as files.
#include <juce_core/juce_core.h>

#include <functional>

class ZBaseContainer;
class ZProjectContainer;

namespace ZDrawingExport
{
// A drawing: a container printed as its own page, or a DSP schematic design.
bool ZisDrawing(const ZBaseContainer& container);

// Appends the drawings below a container, depth first (a container before its own
// children), in child order, up to the first empty child slot.
void ZfindPrintContainer(ZBaseContainer* container, juce::Array<ZBaseContainer*>& drawings);

// The project first, then the drawings below it.
juce::Array<ZBaseContainer*> ZcollectDrawings(ZProjectContainer* project);

// The project's name with " - Project Overview"; a drawing held by a named component: that
// name with " - Schematic Design"; another named container: its name; else empty.
juce::String ZcaptionOf(const ZBaseContainer& drawing, const ZProjectContainer* project);

// The caption as one file name part: "/" (and "\" and control characters) become ":",
// followed by ".jpg" or ".dxf".
juce::String ZfileNameOf(const juce::String& caption, bool dxf);

// Writes one file per drawing through the safe writer; the writer fills the stream. Returns
// the file names that were not written.
juce::StringArray ZwriteEach(const juce::Array<ZBaseContainer*>& drawings, const juce::StringArray& fileNames,
                             const juce::File& directory,
                             const std::function<bool(ZBaseContainer&, const juce::File&)>& write);

// The existing files among the targets as "\"name\"\n" lines (empty when none exists).
juce::String ZexistingFilesList(const juce::StringArray& fileNames, const juce::File& directory);
} // namespace ZDrawingExport
