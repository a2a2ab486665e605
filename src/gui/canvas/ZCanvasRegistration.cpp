/*
 * Fills a list with name and function pairs, so that GUI objects can be built from a class name
 * and an untyped context pointer. Two function templates do the building: one for twins of a
 * single model component, one for canvases over a model container. They read the context as
 * different pointer types, so the template chosen for a class fixes what a caller must pass when
 * creating it. The fixed table goes in first, then each device family adds its own twins to the
 * same list.
 */
#include "gui/canvas/ZCanvasRegistration.h"

#include "gui/canvas/ZDeviceGUIComponent.h"
#include "gui/canvas/ZGUICTLIO.h"
#include "gui/canvas/ZGUICTLModuleComponent.h"
#include "gui/canvas/ZGUIDSPModuleComponent.h"
#include "gui/canvas/ZGUIDrawingButtons.h"
#include "gui/canvas/ZGUIDrawingItems.h"
#include "gui/canvas/ZGUISystemComponent.h"
#include "gui/editors/ZControlPanelEditor.h"
#include "gui/editors/ZProjectEditor.h"
#include "gui/editors/ZSchematicEditor.h"
#include "gui/views/ZDeviceFamilyView.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/lists/ZSM3rdPartyControlEditor.h"
#include "gui/foundation/ZGUILink.h"
#include "gui/lists/ZSchedulerEditor.h"
#include "gui/lists/ZLuaDriverEditor.h"
#include "gui/lists/ZLuaDriverScriptEditor.h"
#include "gui/panels/ZControlDisplay.h"

namespace
{
// Instantiated once per twin class, which gives every class a plain function with the same
// signature, so its address can sit in the table. T needs a constructor taking a ZComponent*. The
// new object is returned as a raw pointer and nothing here keeps or deletes it, so ownership
// passes to the caller.
template <class T>
ZBaseObject* zmakeTwin(const void* context)
{
    // A void* carries no type, so it must be cast back to exactly the type it was made from, here
    // ZBaseObject*. Only then can dynamic_cast find the ZComponent part, wherever it lies in the
    // object. A null context, or an object that is not a ZComponent, gives a null model, and T is
    // still constructed with it.
    auto* model = dynamic_cast<ZComponent*>(static_cast<ZBaseObject*>(const_cast<void*>(context)));
    return new T(model);
}

// The counterpart for canvases, whose constructor takes the container itself. Ownership of the
// result passes to the caller here as well.
template <class T>
ZBaseObject* zmakeCanvas(const void* context)
{
    // No run-time check happens here: the caller must have converted its pointer to
    // ZBaseContainer* before it became a void*. Passing a pointer of another base or of the
    // derived class could give a wrong address when the class has several bases.
    auto* editor = new T(static_cast<ZBaseContainer*>(const_cast<void*>(context)));
    // Goes through ZComponent by name, so the conversion to ZBaseObject* follows that one base
    // class even if T has further bases.
    return static_cast<ZComponent*>(editor);
}
} // namespace

void ZappendCanvasClassCreators(std::vector<ZObjectClassCreator>& classes)
{
    // Each string repeats the class name in the template argument beside it, but the compiler does
    // not compare the two, so a new or renamed row needs both changed together. The row must also
    // use the template that matches its constructor: zmakeCanvas for a container, zmakeTwin for a
    // model component.
    const ZObjectClassCreator creators[] = {
        {"ZSchematicEditor", &zmakeCanvas<ZSchematicEditor>},
        {"ZControlSchematicEditor", &zmakeCanvas<ZControlSchematicEditor>},
        {"ZProjectEditor", &zmakeCanvas<ZProjectEditor>},
        {"ZControlPanelEditor", &zmakeCanvas<ZControlPanelEditor>},
        {"ZWallControlPanelEditor", &zmakeCanvas<ZWallControlPanelEditor>},
        {"ZTouchLEDPanelEditor", &zmakeCanvas<ZTouchLEDPanelEditor>},
        {"ZMiniControlPanelEditor", &zmakeCanvas<ZMiniControlPanelEditor>},
        {"ZControlDisplay", &zmakeCanvas<ZControlDisplay>},
        {"ZSM3rdPartyControlEditor", &zmakeCanvas<ZSM3rdPartyControlEditor>},
        {"ZSchedulerEditor", &zmakeCanvas<ZSchedulerEditor>},
        {"ZLuaDriverEditor", &zmakeCanvas<ZLuaDriverEditor>},
        {"ZLuaDriverScriptEditor", &zmakeCanvas<ZLuaDriverScriptEditor>},
        {"ZDeviceGUIComponent", &zmakeTwin<ZDeviceGUIComponent>},
        {"Z3rdPartyDeviceGUIComponent", &zmakeTwin<Z3rdPartyDeviceGUIComponent>},
        {"ZGUIDSPModuleComponent", &zmakeTwin<ZGUIDSPModuleComponent>},
        {"ZGUIDSPIOModuleComponent", &zmakeTwin<ZGUIDSPIOModuleComponent>},
        {"ZGUIDSPPhysicalIOCardComponent", &zmakeTwin<ZGUIDSPPhysicalIOCardComponent>},
        {"ZGUIDSPFeedbackModuleComponent", &zmakeTwin<ZGUIDSPFeedbackModuleComponent>},
        {"ZGUIAWDSPModuleComponent", &zmakeTwin<ZGUIAWDSPModuleComponent>},
        {"ZGUICTLModuleComponent", &zmakeTwin<ZGUICTLModuleComponent>},
        {"ZGUICTLIOModuleComponent", &zmakeTwin<ZGUICTLIOModuleComponent>},
        {"ZGUICTLFeedbackModuleComponent", &zmakeTwin<ZGUICTLFeedbackModuleComponent>},
        {"ZGUIIO", &zmakeTwin<ZGUIIO>},
        {"ZGUIDSPIO", &zmakeTwin<ZGUIDSPIO>},
        {"ZGUIDSPLocalAudioIO", &zmakeTwin<ZGUIDSPLocalAudioIO>},
        {"ZGUIDSPLocalLogicIO", &zmakeTwin<ZGUIDSPLocalLogicIO>},
        {"ZGUIDSPLocalControlIO", &zmakeTwin<ZGUIDSPLocalControlIO>},
        {"ZGUIDSPPhysicalAudioIO", &zmakeTwin<ZGUIDSPPhysicalAudioIO>},
        {"ZGUIDSPPhysicalLogicIO", &zmakeTwin<ZGUIDSPPhysicalLogicIO>},
        {"ZGUIDSPPhysicalControlIO", &zmakeTwin<ZGUIDSPPhysicalControlIO>},
        {"ZGUICTLIO", &zmakeTwin<ZGUICTLIO>},
        {"ZGUICTLLogicIO", &zmakeTwin<ZGUICTLLogicIO>},
        {"ZGUICTLNumericIO", &zmakeTwin<ZGUICTLNumericIO>},
        {"ZGUICTLByteStreamIO", &zmakeTwin<ZGUICTLByteStreamIO>},
        {"ZGUILink", &zmakeTwin<ZGUILink>},
        {"ZGUIDSPLink", &zmakeTwin<ZGUIDSPLink>},
        {"ZGUIDSPLocalAudioLink", &zmakeTwin<ZGUIDSPLocalAudioLink>},
        {"ZGUIDSPLocalLogicLink", &zmakeTwin<ZGUIDSPLocalLogicLink>},
        {"ZGUIDSPLocalControlLink", &zmakeTwin<ZGUIDSPLocalControlLink>},
        {"ZGUICTLLink", &zmakeTwin<ZGUICTLLink>},
        {"ZGUICTLLogicLink", &zmakeTwin<ZGUICTLLogicLink>},
        {"ZGUICTLNumericLink", &zmakeTwin<ZGUICTLNumericLink>},
        {"ZGUICTLByteStreamLink", &zmakeTwin<ZGUICTLByteStreamLink>},
        {"ZGUISystemComponent", &zmakeTwin<ZGUISystemComponent>},
        {"ZGUISystemIO", &zmakeTwin<ZGUISystemIO>},
        {"ZGUISystemAudioIO", &zmakeTwin<ZGUISystemAudioIO>},
        {"ZGUISystemLogicIO", &zmakeTwin<ZGUISystemLogicIO>},
        {"ZGUISystemControlIO", &zmakeTwin<ZGUISystemControlIO>},
        {"ZGUISystemNetworkAudioIO", &zmakeTwin<ZGUISystemNetworkAudioIO>},
        {"ZGUISystemNetworkLogicIO", &zmakeTwin<ZGUISystemNetworkLogicIO>},
        {"ZGUISystemNetworkControlIO", &zmakeTwin<ZGUISystemNetworkControlIO>},
        {"ZGUISystemRS232IO", &zmakeTwin<ZGUISystemRS232IO>},
        {"ZGUISystemRS485IO", &zmakeTwin<ZGUISystemRS485IO>},
        {"ZGUISystemPotIO", &zmakeTwin<ZGUISystemPotIO>},
        {"ZGUISystemEthernetIO", &zmakeTwin<ZGUISystemEthernetIO>},
        {"ZGUISystemUSBIO", &zmakeTwin<ZGUISystemUSBIO>},
        {"ZGUISystemLink", &zmakeTwin<ZGUISystemLink>},
        {"ZGUISystemNetworkLink", &zmakeTwin<ZGUISystemNetworkLink>},
        {"ZGUIDrawingEllipseComponent", &zmakeTwin<ZGUIDrawingEllipseComponent>},
        {"ZGUIDrawingRectangleComponent", &zmakeTwin<ZGUIDrawingRectangleComponent>},
        {"ZGUIDrawingLineComponent", &zmakeTwin<ZGUIDrawingLineComponent>},
        {"ZGUIDrawingLabelComponent", &zmakeTwin<ZGUIDrawingLabelComponent>},
        {"ZGUIDrawingImageComponent", &zmakeTwin<ZGUIDrawingImageComponent>},
        {"ZGUIDrawingPageButtonComponent", &zmakeTwin<ZGUIDrawingPageButtonComponent>},
        {"ZGUIDrawingPageLogoutButtonComponent", &zmakeTwin<ZGUIDrawingPageLogoutButtonComponent>},
        {"ZGUIDrawingPanelLogoutButtonComponent", &zmakeTwin<ZGUIDrawingPanelLogoutButtonComponent>},
        {"ZGUIDrawingWebBrowserComponent", &zmakeTwin<ZGUIDrawingWebBrowserComponent>},
    };
    // The rows are copied to the end of the list, so the local array may go out of scope and
    // entries already present stay in place. No check for duplicates is made: a second call would
    // append the same names again.
    classes.insert(classes.end(), std::begin(creators), std::end(creators));
    // Families come after the fixed rows and append to the same vector, so adding a family needs
    // no change to the table above. The pointers are used unchecked and must not be null.
    for (const auto* family : ZDeviceFamilyView::Zall())
        family->ZappendCanvasTwins(classes);
}
