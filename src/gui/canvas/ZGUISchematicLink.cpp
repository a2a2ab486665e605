/*
 * Picks a schematic wire's colour and width from its selection or loop state and hands both to
 * zsetStroke.
 */
#include "gui/canvas/ZGUISchematicLink.h"

#include "gui/foundation/ZGUIConstant.h"

void ZGUISchematicLink::zapplyStroke()
{
    zsetStroke(wholeSelected ? ZGUIConstant::C_highlightedLinkColour : normalColour, wholeSelected ? 4.0f : 1.0f);
}

void ZGUISchematicLink::ZshowLinkLoop(bool loop)
{
    zsetStroke(loop ? juce::Colour(0xFFFF0000) : normalColour, loop ? 4.0f : 1.0f);
}
