/*
 * Describes the resources as lists of entries and lets the preprocessor turn each list into code.
 * A list takes the name of a macro, X, and applies it to its entries. The class below uses this to
 * declare the members, and the source file expands the same lists to set the colours, load the
 * icons and release everything. The lists are therefore the single place where a colour or icon is
 * added, removed or renamed, and declaration, loading and release cannot drift apart. Paths are
 * the exception: their list drives declaration and release, while their geometry is written out in
 * ZinitializeConstant.
 */
#pragma once
// The shared drawing resources of the user interface: pin shapes by signal kind and
// direction, the colour scheme, the built-in icons with their sizes and the stop cursor.
// Set once by ZinitializeConstant at start-up, freed by ZfreeConstant at shutdown, read
// directly in between (message thread only).
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The colour members with their ARGB values.
#define Z_GUI_CONSTANT_COLOURS(X)                                                                                      \
    X(C_tolmarMainCanvasColour, 0xffcbcbcb)                                                                            \
    X(C_networkViewDeviceColour, 0xff57578e)                                                                           \
    X(C_danteViewConnectionDetailIOColour, 0x6684a0e8)                                                                 \
    X(C_danteViewTitleBackgroundColour, 0xff828282)                                                                    \
    X(C_danteViewTitleTextColour, 0xffd2d2d2)                                                                          \
    X(C_danteViewTransmitLabelBackgroundColour, 0xffa2a2a2)                                                            \
    X(C_danteViewTransmitLabelTextColour, 0xffe2e2e2)                                                                  \
    X(C_danteViewReceiveLabelBackgroundColour, 0xffa2a2a2)                                                             \
    X(C_danteViewReceiveLabelTextColour, 0xffe2e2e2)                                                                   \
    X(C_danteOverviewNameBackgroundColour, 0xff404040)                                                                 \
    X(C_danteNameBackgroundColour, 0xff606060)                                                                         \
    X(C_danteNameTextColour, 0xffffffff)                                                                               \
    X(C_danteIOLabelBackgroundColour, 0xff999999)                                                                      \
    X(C_danteIOLabelTextColour, 0xffffffff)                                                                            \
    X(C_danteOverviewDeviceColour, 0xff57578e)                                                                         \
    X(C_danteOverviewLinkColour, 0xff008000)                                                                           \
    X(C_danteOverviewIOColour, 0xff000000)                                                                             \
    X(C_danteOverviewIOHighlightColour, 0xff008000)                                                                    \
    X(C_objectSelectionBackgroundColour, 0xffbfc6cd)                                                                   \
    X(C_objectSelectionTopLevelTextColour, 0xff262626)                                                                 \
    X(C_objectSelectionCategoryTextColour, 0xff262626)                                                                 \
    X(C_objectSelectionTextColour, 0xff323232)                                                                         \
    X(C_objectSelectionTextDisabledColour, 0xff121212)                                                                 \
    X(C_objectSelectionTitleBackgroundColour, 0xff828282)                                                              \
    X(C_objectSelectionDisabledBackgroundColour, 0x99000000)                                                           \
    X(C_objectSelectionTitleTextColour, 0xffd2d2d2)                                                                    \
    X(C_propertyPanelBackgroundColour, 0xffbfc6cd)                                                                     \
    X(C_propertyPanelGroupBoxColour, 0xffdddddd)                                                                       \
    X(C_propertyPanelGroupTextColour, 0xff323232)                                                                      \
    X(C_propertyPanelTextColour, 0xff4d4d4d)                                                                           \
    X(C_propertyPanelTitleBackgroundColour, 0xff828282)                                                                \
    X(C_propertyPanelDisabledBackgroundColour, 0x99000000)                                                             \
    X(C_propertyPanelTitleTextColour, 0xffd2d2d2)                                                                      \
    X(C_dialogScreenBackgroundColour, 0xffbfc6cd)                                                                      \
    X(C_dialogScreenGroupBoxColour, 0xffdddddd)                                                                        \
    X(C_dialogScreenGroupTextColour, 0xff5d5d5d)                                                                       \
    X(C_dialogScreenTextColour, 0xff323232)                                                                            \
    X(C_dialogScreenLabelColour, 0xff494949)                                                                           \
    X(C_dialogEditorBackgroundColour, 0xffeeeeee)                                                                      \
    X(C_dialogEditorDisabledBackgroundColour, 0xff9a9a9a)                                                              \
    X(C_fieldEnabledColour, 0xffededed)                                                                                \
    X(C_fieldDisabledColour, 0xffaaaaaa)                                                                               \
    X(C_editorColour, 0xffeaeaea)                                                                                      \
    X(C_editorBackColour, 0xffcdcdcd)                                                                                  \
    X(C_editorProjectTitleBarColour, 0xffa0a0a0)                                                                       \
    X(C_editorProjectOnlineTitleBarColour, 0xffa0a0a0)                                                                 \
    X(C_editorTitleBarColour, 0xff606060)                                                                              \
    X(C_editorOnlineTitleBarColour, 0xffd06060)                                                                        \
    X(C_projectGoingOnlineColour, 0x99000000)                                                                          \
    X(C_projectGoingOnlineTextColour, 0xff33ff33)                                                                      \
    X(C_3rdPartyStartByteColour, 0xff87a7ff)                                                                           \
    X(C_3rdPartyCheckSumColour, 0xff3757ff)                                                                            \
    X(C_3rdPartyDataColour, 0xff37ffff)                                                                                \
    X(C_componentDefaultGradientSideColour, 0xff000000)                                                                \
    X(C_componentDefaultBaseColour, 0x00000000)                                                                        \
    X(C_componentDefaultBodyColour, 0xff000000)                                                                        \
    X(C_componentDefaultTextColour, 0xffffffff)                                                                        \
    X(C_componentDefaultBorderColour, 0xff2f4f4f)                                                                      \
    X(C_controlOffLineColour, 0xb2ffffff)                                                                              \
    X(C_controlEditingColour, 0x00000000)                                                                              \
    X(C_controlSelectedColour, 0x4cffa500)                                                                             \
    X(C_controlAllowDropColour, 0xb2008000)                                                                            \
    X(C_controlMiniHasDataColour, 0x80008000)                                                                          \
    X(C_controlMiniNoDataColour, 0x4cffc0cb)                                                                           \
    X(C_controlToggleButtonCenterColour, 0xffff0000)                                                                   \
    X(C_controlToggleButtonEdgeColour, 0xff630000)                                                                     \
    X(C_controlButtonOffCoverColour, 0x80000000)                                                                       \
    X(C_controlButtonPressedCoverColour, 0x66ffc0cb)                                                                   \
    X(C_controlButtonPressedCoverColour2x, 0x4cff0000)                                                                 \
    X(C_controlButtonPressedCoverColour4x, 0x80ff0000)                                                                 \
    X(C_componentMeterLedOnColour, 0xff00a0dc)                                                                         \
    X(C_componentMeterLedOffColour, 0xff003232)                                                                        \
    X(C_componentMeterLedPeakColour, 0xffff0000)                                                                       \
    X(C_systemModuleDefualtBaseColour, 0xff808080)                                                                     \
    X(C_dspModuleDefaultBaseColour, 0xff555555)                                                                        \
    X(C_dspModuleDisabledBaseColour, 0xb25a0a0a)                                                                       \
    X(C_dspModulePhysicalIOCardColour, 0xff6060ff)                                                                     \
    X(C_dspModuleAnalogInputCardColour, 0xff60a060)                                                                    \
    X(C_dspModuleAnalogOutputCardColour, 0xff8273ff)                                                                   \
    X(C_dspModuleLogicInputCardColour, 0xffe0a050)                                                                     \
    X(C_dspModuleLogicOutputCardColour, 0xffd06a3e)                                                                    \
    X(C_dspModuleDanteCardColour, 0xffc0c0ff)                                                                          \
    X(C_dspModuleActionTriggerCardColour, 0xffc0c0ff)                                                                  \
    X(C_dspModuleAesEbuICardColour, 0xff808080)                                                                        \
    X(C_dspModuleUSBCardColour, 0xffc0c0c0)                                                                            \
    X(C_dspModuleSerialCardColour, 0xffe4cd05)                                                                         \
    X(C_dspModuleBackgroundMessageColour, 0xff808080)                                                                  \
    X(C_ctlModuleDefaultBaseColour, 0xff8a8a8a)                                                                        \
    X(C_ctlModuleInputOutputBaseColour, 0xffa0a0ff)                                                                    \
    X(C_deviceDefaultBaseColour, 0xffc0c0c0)                                                                           \
    X(C_deviceMappableBaseColour, 0xffa0a0a0)                                                                          \
    X(C_localIOColour, 0x66ffc0cb)                                                                                     \
    X(C_networkIOColour, 0x66202020)                                                                                   \
    X(C_systemIOColour, 0x662020a0)                                                                                    \
    X(C_physicalIOColour, 0x66009000)                                                                                  \
    X(C_ctlIOColour, 0x66ffc0cb)                                                                                       \
    X(C_danteConnectionIOColour, 0x66ffa500)                                                                           \
    X(C_ethernetIOColour, 0x66ffc0cb)                                                                                  \
    X(C_localIOConnectedColour, 0xffffc0cb)                                                                            \
    X(C_networkIOConnectedColour, 0xff202020)                                                                          \
    X(C_systemIOConnectedColour, 0xff2020a0)                                                                           \
    X(C_physicalIOConnectedColour, 0xff009000)                                                                         \
    X(C_datneConnectionIOConnectedColour, 0xff4ab436)                                                                  \
    X(C_ethernetIOConnectedColour, 0xffffc0cb)                                                                         \
    X(C_localLinkColour, 0xff00008b)                                                                                   \
    X(C_networkLinkColour, 0xff202020)                                                                                 \
    X(C_systemLinkColour, 0xff2020a0)                                                                                  \
    X(C_ctlLinkColour, 0xff00008b)                                                                                     \
    X(C_highlightedIOColour, 0xffc6802f)                                                                               \
    X(C_allowDropIOColour, 0xffff0000)                                                                                 \
    X(C_highlightedLinkColour, 0xffffa500)                                                                             \
    X(C_danteConnectionIOHighlightColour, 0xff1187d4)                                                                  \
    X(C_danteConnectionLinkInProgressColour, 0x66ff0000)                                                               \
    X(C_danteConnectionLinkColour, 0xff00ff00)

// Icons: resource name, member, and the size members (when it has them).
#define Z_GUI_CONSTANT_SIZED_ICONS(X)                                                                                  \
    X(NetworkPortOn_png, C_interfaceOnImageData, C_interfaceImageWidth, C_interfaceImageHeight)                        \
    X(NetworkInterface_png, C_interfaceIOImageData, C_interfaceIOImageWidth, C_interfaceIOImageHeight)                 \
    X(RS232_png, C_rs232IOImageData, C_rs232IOImageWidth, C_rs232IOImageHeight)                                        \
    X(RS485_png, C_rs485IOImageData, C_rs485IOImageWidth, C_rs485IOImageHeight)                                        \
    X(Pot_png, C_potIOImageData, C_potIOImageWidth, C_potIOImageHeight)                                                \
    X(Usb_png, C_usbIOImageData, C_usbIOImageWidth, C_usbIOImageHeight)                                                \
    X(PleaseWait_png, C_deviceBusyImageData, C_deviceBusyImageWidth, C_deviceBusyImageHeight)                          \
    X(ReadyIcon_png, C_readyIconImageData, C_readyIconImageWidth, C_readyIconImageHeight)                              \
    X(MuteIcon_png, C_deviceMuteImageData, C_deviceMuteImageWidth, C_deviceMuteImageHeight)                            \
    X(ClockOkIcon_png, C_deviceClockOKImageData, C_deviceClockOKImageWidth, C_deviceClockOKImageHeight)                \
    X(ClockWarningIcon_png, C_deviceClockErrorImageData, C_deviceClockErrorImageWidth, C_deviceClockErrorImageHeight)  \
    X(LockIcon_png, C_lockImageData, C_lockImageWidth, C_lockImageHeight)                                              \
    X(UnlockIcon_png, C_unlockImageData, C_unlockImageWidth, C_unlockImageHeight)                                      \
    X(WarningIcon_png, C_warningIconImageData, C_warningIconImageWidth, C_warningIconImageHeight)                      \
    X(ErrorIcon_png, C_errorIconImageData, C_errorIconImageWidth, C_errorIconImageHeight)                              \
    X(HeatInfoIcon_png, C_heatInfoIconImageData, C_heatInfoIconImageWidth, C_heatInfoIconImageHeight)                  \
    X(HeatWarningIcon_png, C_heatWarningIconImageData, C_heatWarningIconImageWidth, C_heatWarningIconImageHeight)      \
    X(HeatErrorIcon_png, C_heatErrorIconImageData, C_heatErrorIconImageWidth, C_heatErrorIconImageHeight)              \
    X(DanteIcon_png, C_danteIconImageData, C_danteIconImageWidth, C_danteIconImageHeight)                              \
    X(DanteErrorIcon_png, C_danteErrorIconImageData, C_danteErrorIconImageWidth, C_danteErrorIconImageHeight)
// Entries here have two arguments instead of four, so they need a list of their own: a macro
// written for the sized icons would not accept them. No width or height member is declared for
// these images, so a caller has to ask the image itself, which reports 0 when it is null.
// C_interfaceImageWidth and C_interfaceImageHeight come from C_interfaceOnImageData alone, not
// from C_interfaceOffImageData. The first argument must match a BinaryData resource name exactly;
// a wrong one still compiles and leaves the image null. The last entry carries no trailing
// backslash, so add one there when appending a line.
#define Z_GUI_CONSTANT_PLAIN_ICONS(X)                                                                                  \
    X(NetworkPortOff_png, C_interfaceOffImageData)                                                                     \
    X(Tile_png, C_editorTileImageData)                                                                                 \
    X(TransparentTileBlack_png, C_editorTileBlackImageData)

// Pin shapes, in the order they are built.
#define Z_GUI_CONSTANT_PATHS(X)                                                                                        \
    X(C_audioInputPath)                                                                                                \
    X(C_audioOutputPath)                                                                                               \
    X(C_audioInputOutputPath)                                                                                          \
    X(C_logicInputPath) X(C_logicOutputPath) X(C_logicInputOutputPath) X(C_controlInputPath) X(C_controlOutputPath)    \
        X(C_controlInputOutputPath) X(C_numericInputPath) X(C_numericOutputPath) X(C_numericInputOutputPath)           \
            X(C_byteStreamInputPath) X(C_byteStreamOutputPath) X(C_byteStreamInputOutputPath)                          \
                X(C_danteDetailTransmitPath) X(C_danteDetailReceivePath) X(C_physicalInputPath)                        \
                    X(C_physicalOutputPath) X(C_danteOverviewIOPath)

// Holds one program-wide set of values in public static members, which can be read without passing
// an object around. Before ZinitializeConstant and after ZfreeConstant the paths and the cursor
// are null pointers, the images are null, the sizes are 0 and the colours are transparent black.
// Reading a path outside that span therefore means dereferencing null, while a colour or size
// merely draws nothing useful. The members are not const and no lock protects them, so drawing
// code must treat them as read-only. The unique pointers keep ownership here: take a reference for
// drawing, and keep no raw pointer past ZfreeConstant.
class ZGUIConstant
{
public:
    // Since all members are static, an instance would hold nothing; deleting the constructor makes
    // an attempt to create one a compile error.
    ZGUIConstant() = delete;

    // Builds the shapes, sets the colours, loads the icons and the cursor (GUI start-up).
    static void ZinitializeConstant();
    // Deletes the shapes and the cursor and releases the images; the colours go back to
    // transparent black (GUI shutdown).
    static void ZfreeConstant();

// An entry such as X(C_danteNameTextColour, 0xffffffff) becomes the declaration of one
// juce::Colour named C_danteNameTextColour. The ARGB value is dropped here and applied later by
// ZinitializeConstant. The keyword inline lets this header be included in many source files while
// the program still has a single copy of each member, with no separate definition. Some entries,
// C_controlEditingColour among them, are 0x00000000 in the list, so a transparent black colour
// does not prove that initialisation is still to come.
#define Z_DECLARE_COLOUR(name, argb) inline static juce::Colour name;
    Z_GUI_CONSTANT_COLOURS(Z_DECLARE_COLOUR)
#undef Z_DECLARE_COLOUR
#define Z_DECLARE_SIZED_ICON(resource, image, width, height)                                                           \
    inline static juce::Image image;                                                                                   \
    inline static int width = 0;                                                                                       \
    inline static int height = 0;
    Z_GUI_CONSTANT_SIZED_ICONS(Z_DECLARE_SIZED_ICON)
#undef Z_DECLARE_SIZED_ICON
#define Z_DECLARE_PLAIN_ICON(resource, image) inline static juce::Image image;
    Z_GUI_CONSTANT_PLAIN_ICONS(Z_DECLARE_PLAIN_ICON)
#undef Z_DECLARE_PLAIN_ICON
#define Z_DECLARE_PATH(name) inline static std::unique_ptr<juce::Path> name;
    Z_GUI_CONSTANT_PATHS(Z_DECLARE_PATH)
#undef Z_DECLARE_PATH

    inline static juce::Image C_customStopCursorImageData;
    // The cursor and its image stand outside the lists, so both functions handle them by hand, and
    // a second cursor would need the same lines in each. The pointer stays null if the
    // StopCursor_png resource could not be loaded, even after ZinitializeConstant has run, so test
    // it before use.
    inline static std::unique_ptr<juce::MouseCursor> C_customStopCursorPtr;
};
