/*
 * Chooses the outline of a control-logic pin from its signal kind and the direction of its model
 * point, and gives the wires of such a schematic their colour.
 */
#include "gui/canvas/ZGUICTLIO.h"

#include "gui/canvas/ZGUIDSPModuleComponent.h"
#include "gui/foundation/ZGUIConstant.h"

bool ZGUICTLSignalIO::ZgetPinShape(juce::Path& shape, juce::Colour& colour) const
{
    // Rows follow the order of Kind and columns the ioBehavior values 0 to 2, so a numeric pin
    // whose point has behaviour 1 takes the numeric output path. A new kind needs its row in the
    // same place.
    const juce::Path* const paths[3][3] = {{ZGUIConstant::C_logicInputPath.get(), ZGUIConstant::C_logicOutputPath.get(),
                                            ZGUIConstant::C_logicInputOutputPath.get()},
                                           {ZGUIConstant::C_numericInputPath.get(),
                                            ZGUIConstant::C_numericOutputPath.get(),
                                            ZGUIConstant::C_numericInputOutputPath.get()},
                                           {ZGUIConstant::C_byteStreamInputPath.get(),
                                            ZGUIConstant::C_byteStreamOutputPath.get(),
                                            ZGUIConstant::C_byteStreamInputOutputPath.get()}};
    ZlocalPinShape(ZgetModelPoint(), dropHighlight, selectState, paths[(int) kind], ZGUIConstant::C_ctlIOColour,
                   ZGUIConstant::C_localIOConnectedColour, shape, colour);
    return true;
}

ZGUICTLLink::ZGUICTLLink(ZComponent* model) : ZGUISchematicLink(model, ZGUIConstant::C_ctlLinkColour) {}
