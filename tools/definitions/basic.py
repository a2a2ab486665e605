"""Connection points, links, editors, containers, mini panels and control widgets."""

from xmlgen import Element

# Point kinds: ID, NAME, DESC.
IO_KINDS = [
    (80000, "GENERIC_IO", "Generic Connection Point"),
    (80001, "DSP_IO", "DSP Connection Point"),
    (80002, "SYSTEM_IO", "System Connection Point"),
    (80003, "CTL_IO", "Control Logic Connection Point"),
    (280000, "LOCAL_AUDIO_IO", "Audio"),
    (280001, "LOCAL_LOGIC_IO", "Logic"),
    (280002, "NETWORK_AUDIO_IO", "Dante"),
    (280003, "NETWORK_LOGIC_IO", "Net Logic"),
    (280004, "SYSTEM_AUDIO_IO", "Audio"),
    (280005, "SYSTEM_LOGIC_IO", "Logic"),
    (280006, "LOCAL_CONTROL_IO", "Control"),
    (280007, "NETWORK_CONTROL_IO", "Net Control"),
    (280008, "SYSTEM_CONTROL_IO", "Control"),
    (280009, "SYSTEM_ETHERNET_IO", "Network"),
    (280010, "SYSTEM_RS232_IO", "RS232"),
    (280011, "SYSTEM_RS485_IO", "RS485"),
    (280012, "SYSTEM_POT_IO", "POT"),
    (280013, "SYSTEM_DANTE_CONNECTION_DETAIL_IO", "Dante Detail"),
    (280014, "SYSTEM_HW_CARD_AUDIO_IO", "H/W Audio"),
    (280015, "SYSTEM_HW_CARD_LOGIC_IO", "H/W Logic"),
    (280016, "SYSTEM_HW_CARD_CONTROL_IO", "H/W Control"),
    (280017, "CTL_LOGIC_IO", "Controller Logic"),
    (280018, "CTL_NUMERIC_IO", "Controller Numeric"),
    (280019, "CTL_BYTE_STREAM_IO", "Controller Byte Stream"),
    (280020, "SYSTEM_USB_IO", "USB"),
    (280021, "CTL_PERCENTAGE_IO", "Controller Percentage"),
]

LINK_KINDS = [
    (90000, "GENERIC_LINK", "Generic Link"),
    (90001, "DSP_LINK", "DSP Link"),
    (90002, "SYSTEM_LINK", "System Link"),
    (90003, "CTL_LINK", "Control Logic Link"),
    (290000, "LOCAL_AUDIO_LINK", "Audio Link"),
    (290001, "LOCAL_LOGIC_LINK", "Logic Link"),
    (290002, "NETWORK_AUDIO_LINK", "Dante Link"),
    (290003, "NETWORK_LOGIC_LINK", "Net Logic Link"),
    (290004, "SYSTEM_AUDIO_LINK", "Audio Link"),
    (290005, "SYSTEM_LOGIC_LINK", "Logic Link"),
    (290006, "LOCAL_CONTROL_LINK", "Control Link"),
    (290007, "NETWORK_CONTROL_LINK", "Net Control Link"),
    (290008, "SYSTEM_CONTROL_LINK", "Control Link"),
    (290009, "SYSTEM_ETHERNET_LINK", "Network Link"),
    (290010, "SYSTEM_RS232_LINK", "RS232 Link"),
    (290011, "SYSTEM_RS485_LINK", "RS485 Link"),
    (290012, "SYSTEM_POT_LINK", "POT Link"),
    (290013, "SYSTEM_DANTE_CONNECTION_DETAIL_LINK", "Dante Detail Link"),
    (290014, "CTL_LOGIC_LINK", "Controller Logic Link"),
    (290015, "CTL_NUMERIC_LINK", "Controller Numeric Link"),
    (290016, "CTL_BYTE_STREAM_LINK", "Controller Byte Stream Link"),
    (290017, "SYSTEM_USB_LINK", "USB Link"),
    (290018, "CTL_PERCENTAGE_LINK", "Controller Percentage Link"),
]

EDITORS = [
    (220000, "PROJECT_EDITOR", "Project Editor"),
    (220001, "SCHEMATIC_EDITOR", "DSP Schematic Editor"),
    (220002, "CONTROL_PANEL_PC_EDITOR", "PC Control Panel Editor"),
    (220003, "CONTROL_PANEL_TOUCH_EDITOR", "Touch Panel Editor"),
    (220004, "CONTROL_PANEL_WEB_EDITOR", "Web Panel Editor"),
    (220005, "MINI_PANEL_EDITOR", "Mini Panel Editor"),
    (220006, "CONTROL_PANEL_PC_DEVICE_EDITOR", "Device PC Control Panel Editor"),
    (220007, "CONTROL_PANEL_TOUCH_DEVICE_EDITOR", "Device Touch Panel Editor"),
    (220008, "VARCONSOLE_CONTROL_PANEL", "Console Object Control Panel"),
    (220009, "SYSTEM_EDITOR", "System Editor"),
    (220010, "TOLMAR_CONTROL_PANEL_EDITOR", "Tolmar Control Panel Editor"),
    (220011, "EXPANDABLE_CONTROL_PANEL_EDITOR", "Expandable Control Panel Editor"),
    (220012, "WEB_PANEL_EDITOR", "Web Panel Editor"),
    (220013, "LUA_PANEL_EDITOR", "Lua Driver Panel Editor"),
    (220014, "THIRD_PARTY_CONTROL_EDITOR", "3rd Party Control Editor"),
    (220015, "SCHEDULER_EDITOR", "Scheduler Editor"),
    (220016, "PRESET_EDITOR", "Project Preset Editor"),
    (220017, "CONTROL_SCHEMATIC_EDITOR", "Control Schematic Editor"),
    (220018, "WALL_PANEL_EDITOR", "Wall Panel Editor"),
    (220019, "CAN_PANEL_EDITOR", "Can bus Panel Editor"),
    (220020, "LUA_DRIVER_SCRIPT_EDITOR", "Lua Driver Script Editor"),
    (220021, "LUA_DRIVER_EDITOR", "Lua Driver Editor"),
    (220022, "TOUCH_LED_PANEL_EDITOR", "Touch LED Panel Editor"),
    (215000, "CONTROL_DISPLAY", "Control Display"),
]

CONTAINERS = [
    (78100, "PROJECT_PRESET_LIST", "Project Preset List"),
    (78101, "PROJECT_PRESET", "Project Preset"),
    (78102, "PROJECT_SCHEDULE_LIST", "Project Schedule List"),
    (78103, "PROJECT_SCHEDULE", "Project Schedule"),
    (78104, "PROJECT_3RD_PARTY_CONTROL_LIST", "Project 3rd Party Control List"),
    (78105, "PROJECT_3RD_PARTY_CONTROL", "Project 3rd Party Control"),
    (130001, "PROJECT", "Project"),
    (130003, "PC_DEVICE", "PC Device"),
    (130004, "MINI_DEVICE", "Mini Device"),
    (130005, "SCHEMATIC", "DSP Schematic"),
    (130007, "PC_PANEL", "PC Panel"),
    (130008, "MINI_PANEL", "Wall Panel"),
    (130009, "CONTROL_PANEL", "Console Control Panel"),
    (130010, "CUSTOM_PAGE", "Customized Control"),
    (130013, "TOUCH_PANEL", "Touch Panel"),
    (130014, "PROJECT_WEB_SERVER", "Web Server"),
    (130015, "WEB_PANEL", "Web Panel"),
    (130016, "THIRD_PARTY_CONTROL_LIST", "3rd Party Control List"),
    (130017, "SCHEDULE_LIST", "Schedule List"),
    (130019, "TOLMAR_CONTROL_DEVICE", "Tolmar Control Device"),
    (130020, "TOLMAR_CONTROL_PANEL", "Control Panel"),
    (130021, "TOLMAR_EXPANABLE_PANEL", "Expandable Panel"),
    (130022, "CONTROL_SCHEMATIC", "Control Schematic"),
    (130023, "ZWALL_PANEL", "ZWall Panel"),
    (130024, "CAN_PANEL", "CAN Panel"),
    (130025, "CAN_CONTROLLER", "CAN Controller"),
    (130026, "LUA_DRIVER", "Lua Driver"),
    (130027, "LUA_DRIVER_CONTROL_PANEL", "Lua Driver Control Panel"),
    (130028, "RARUZOVIRU_SCHEMATIC", "Raruzoviru DSP Schematic"),
    (130029, "RARUZOVIRU_WEB_SERVER", "Raruzoviru Web Server"),
    (130030, "TOUCH_LED_PANEL", "Touch LED Panel"),
]

MINI_PANELS = [
    (210000, "GENERIC_MINI_PANEL", "Generic Wall Panel", 200, 400),
    (210001, "MINI_K1", "Wall Panel, 1 knob", 200, 400),
    (210002, "MINI_S4", "Wall Panel, 4 switches", 200, 400),
    (210003, "MINI_S4K1", "Wall Panel, 4 switches and 1 knob", 200, 400),
    (210004, "MINI_S8", "Wall Panel, 8 switches", 400, 400),
    (210005, "MINI_K4", "Wall Panel, 4 knobs", 400, 400),
]

# Control widgets: ID, NAME, DESC, TEMPLATE.
CONTROLS = [
    (112000, "Dial", "Dial", "ControlDialTemplate"),
    (112001, "VerticalSlider", "Vertical Slider", "ControlVerticalSliderTemplate"),
    (112002, "HorizontalSlider", "Horizontal Slider", "ControlHorizontalSliderTemplate"),
    (112003, "VerticalMeter", "Vertical Meter", "ControlVerticalMeterTemplate"),
    (112004, "HorizontalMeter", "Horizontal Meter", "ControlHorizontalMeterTemplate"),
    (112005, "ToggleButton", "On/OFF Red Button", "ControlToggleButtonTemplate"),
    (112006, "Led", "Led", "ControlLedTemplate"),
    (112007, "VerticalPeakMeter", "Vertical Peak Meter", "ControlVerticalPeakMeterTemplate"),
    (112008, "HorizontalPeakMeter", "Horizontal Peak Meter", "ControlHorizontalPeakMeterTemplate"),
    (112009, "TextDial", "Text Dial", "ControlTextDialTemplate"),
    (112010, "Graph", "Graph", "ControlGraphTemplate"),
    (112011, "OptionDial", "Option Dial", "ControlOptionDialTemplate"),
    (112012, "PresetButton", "Preset Button", "ControlPresetButtonTemplate"),
    (112013, "UpDownDial", "Up Down Dial", "ControlUpDownDialTemplate"),
    (112014, "UpDownScaleDial", "Up Down Scale Dial", "ControlUpDownScaleDialTemplate"),
    (112015, "PresetUpdateButton", "Update Preset Button", "ControlPresetUpdateButtonTemplate"),
    (112016, "PageButton", "Page Button", "DrawingPageButtonTemplate"),
    (112017, "ActionButton", "Action Button", "ControlActionButtonTemplate"),
    (112018, "ToggleRoundButton", "On/Off Round Button", "ControlToggleRoundButtonTemplate"),
    (112019, "ToggleColorButton", "On/Off Color Button", "ControlToggleColorButtonTemplate"),
    (112020, "ActionRoundButton", "Round Action Button", "ControlActionRoundButtonTemplate"),
    (112021, "CompactDial", "Compact Dial", "ControlCompactDialTemplate"),
    (112022, "PageLogoutButton", "Page Logout Button", "DrawingPageLogoutButtonTemplate"),
    (112023, "PanelLogoutButton", "Panel Logout Button", "DrawingPanelLogoutButtonTemplate"),
    (112100, "Label", "Label", "DrawingLabelTemplate"),
    (112101, "Image", "Image", "DrawingImageTemplate"),
    (112102, "Rectangle", "Rectangle", "DrawingRectangleTemplate"),
    (112103, "Line", "Line", "DrawingLineTemplate"),
    (112104, "Ellispe", "Ellipse", "DrawingEllipseTemplate"),
    (112105, "WebBrowser", "Web Browser", "DrawingWebBrowserTemplate"),
    (113000, "MiniButton", "Wall Panel Control Button", "ControlMiniButtonTemplate"),
    (113001, "MiniDial", "Wall Panel Control Dial", "ControlMiniDialTemplate"),
    (113002, "VerticalTargetMeter", "Vertical Target Meter", "ControlVerticalTargetMeterTemplate"),
    (113003, "ZWallControl", "ZWall Panel Control", "ControlMiniButtonTemplate"),
    (113004, "CANButton", "CAN Panel Control Button", "ControlMiniButtonTemplate"),
    (113005, "CANDial", "CAN Panel Control Dial", "ControlMiniDialTemplate"),
    (113006, "TOUCHLED", "Touch LED Panel Control", "ControlTouchLEDTemplate"),
    (114000, "3rdPartyControlEntry", "3rd Party Control Entry", ""),
    (114001, "ScheduleEntry", "Schedule Entry", ""),
]

THIRD_PARTY_CONTROLS = [
    (115000, "3rdPartyButton", "3rd Party Control Button", "Control3rdPartyButtonTemplate"),
    (115001, "3rdPartySlider", "3rd Party Control Slider", "Control3rdPartySliderTemplate"),
    (115002, "3rdPartyMeter", "3rd Party Control Meter", "Control3rdPartyMeterTemplate"),
    (115003, "3rdPartyLED", "3rd Party Control LED", "Control3rdPartyLEDTemplate"),
]

GENERIC_CONTROLS = [
    (116000, "GenericPartyButton", "Generic Control Button", "ControlGenericButtonTemplate", "LUA_CONTROLS"),
    (116001, "GenericSlider", "Generic Control Slider", "ControlGenericSliderTemplate", "LUA_CONTROLS"),
    (116002, "GenericMeter", "Generic Control Meter", "ControlGenericMeterTemplate", "LUA_CONTROLS"),
    (116003, "GenericLED", "Generic Control LED", "ControlGenericLEDTemplate", "LUA_CONTROLS"),
    (116004, "GenericTextBox", "Generic Control TextBox", "ControlGenericTextBoxTemplate", "LUA_CONTROLS"),
    (116005, "CTLTextBox", "CTL TextBox", "ControlCTLTextBoxTemplate", "HIDDEN"),
    (116006, "CTLTextEditor", "CTL TextEditor", "ControlCTLTextEditorTemplate", "HIDDEN"),
]


def simple(def_id, name, desc, cat1="HIDDEN", hidden=False):
    return Element("DEFINITION", [("ID", def_id), ("NAME", name), ("DESC", desc),
                                  ("HIDDEN", True if hidden else None), ("CAT1", cat1)])


def io_definitions():
    return [simple(i, n, d, "IO") for i, n, d in IO_KINDS]


def link_definitions():
    return [simple(i, n, d, "LINK") for i, n, d in LINK_KINDS]


def editor_definitions():
    return [simple(i, n, d, "HIDDEN", hidden=True) for i, n, d in EDITORS]


def container_definitions():
    result = []
    for order, (i, n, d) in enumerate(CONTAINERS):
        e = simple(i, n, d, "HIDDEN", hidden=True)
        e.set("DISPLAY_ORDER", 100 + order)
        result.append(e)
    return result


def mini_panel_definitions():
    result = []
    for order, (i, n, d, w, h) in enumerate(MINI_PANELS):
        e = Element("DEFINITION", [("ID", i), ("NAME", n), ("DESC", d), ("CAT1", "MINI_PANELS"),
                                   ("MANUFACTURER", "Zorvan"), ("IMAGE", "MiniPanel%d" % (order + 1)),
                                   ("DRAG_CUR", "DragMiniPanel"), ("DRAG_TYPE", "MINI_PANEL"),
                                   ("DISPLAY_ORDER", 2000 + order), ("WIDTH", w), ("HEIGHT", h)])
        result.append(e)
    return result


def _control(i, n, d, template, cat1, order, drag_type, tolmar_only=False, hidden=False):
    return Element("DEFINITION", [("ID", i), ("NAME", n), ("DESC", d), ("HIDDEN", True if hidden else None),
                                  ("CAT1", cat1), ("MANUFACTURER", "Zorvan"),
                                  ("IMAGE", n + "Image"), ("DRAG_CUR", "DragControl"), ("DRAG_TYPE", drag_type),
                                  ("DISPLAY_ORDER", order), ("TEMPLATE", template or None),
                                  ("TOLMAR_ONLY", True if tolmar_only else None)])


def control_definitions():
    result = []
    for order, (i, n, d, t) in enumerate(CONTROLS):
        drag = "CONTROL_MINI" if 113000 <= i <= 113006 else "CONTROL_PANEL"
        result.append(_control(i, n, d, t, "HIDDEN", 1000 + order, drag,
                               tolmar_only=(i in (113003, 113004, 113005, 113006))))
    return result


def third_party_control_definitions():
    return [_control(i, n, d, t, "3RD_PARTY_CONTROLS", 1040 + k, "CONTROL_3RD_PARTY", tolmar_only=True)
            for k, (i, n, d, t) in enumerate(THIRD_PARTY_CONTROLS)]


def generic_control_definitions():
    return [_control(i, n, d, t, cat, 1060 + k, "CONTROL_GENERIC", hidden=(cat == "HIDDEN"))
            for k, (i, n, d, t, cat) in enumerate(GENERIC_CONTROLS)]
