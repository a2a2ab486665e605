"""Device definitions: the Tolmar device library (family and other makers' devices) and the
earlier Varnello device definitions."""

from object_ids import expand, ids_of
from xmlgen import Element, io_element
from devices import (HW_PANEL_NAME, BOARD_BY_NAME, MODEL_BY_KEY, CHILD_VARNELLO_DSP, CHILD_TOLMAR_DSP, CHILD_ZWPIO,
                     CHILD_RARUZOVIRU, CHILD_MINI_PANEL, CHILD_ZWALL_PANEL, CHILD_LED_PANEL, DSP_TYPE_TOLMAR, DSP_TYPE_RARUZOVIRU,
                     HW_MOD_ID, HW_MOD_DEF, SYS_MOD_ID, SYS_MOD_DEF, CPU_MOD_ID, CPU_MOD_DEF,
                     T_SA, T_SL, T_SE, T_232, IN, OUT, INOUT)


# Device object IDs of the object factory, by class, as the object ID table gives them.
VARNELLO_DSP_IDS = ids_of("ZVarnelloDSPDevice")
VARNELLO_TOUCH_IDS = ids_of("ZVarnelloTouchDevice")
VARNELLO_SM_IDS = ids_of("ZVarnelloSMDevice")
VARNELLO_PC_IDS = ids_of("ZVarnelloPCDevice")
VARNELLO_MINI_IDS = ids_of("ZVarnelloMiniDevice")
# Dante devices: the family's own, other makers' (900001-900006), and from 950000 the IDs of devices found
# on the network, which have no definition.
DANTE_IDS = [i for i in ids_of("ZDanteDevice") if i < 900000]
DANTE_3RD_PARTY_IDS = [i for i in ids_of("ZDanteDevice") if 900000 <= i < 950000]
TOLMAR_CONTROL_IDS = ids_of("ZTolmarControlDevice")
# Amplifiers are Tolmar DSP devices with their own definitions.
AMPLIFIER_IDS = expand("701037-701045")
TOLMAR_DSP_IDS = [i for i in ids_of("ZTolmarDSPDevice") if i not in AMPLIFIER_IDS]
ZWPIO_IDS = ids_of("ZTolmarZWPIODevice")
GENERIC_IDS = ids_of("ZGenericDevice")
THIRD_PARTY_IDS = ids_of("Z3rdPartyDevice")
ZWALL_IDS, VESSA_IDS, CHAMBRO_IDS = ids_of("ZZwallDevice"), ids_of("ZZWPVessaDevice"), ids_of("ZChambroControlDevice")
RARUZOVIRU_IDS = ids_of("ZRaruzoviruDSPDevice")
DANTE_DETAIL_IDS = ids_of("ZDanteConnectionDetailDevice")
CONSOLE_IDS = ids_of("ZVarConsoleDevice")

TOLMAR_SLOT_CARDS_48K = ["ANALOG_IN_4", "ANALOG_OUT_4", "MIC_IN_4", "ANALOG_IN_8", "ANALOG_OUT_8", "AES_IN_4",
                         "AES_OUT_4", "USB_AUDIO_IN_2", "USB_AUDIO_OUT_2", "GPIO_IN_8", "GPIO_OUT_8", "RELAY_OUT_4",
                         "SERIAL_OUT", "CONTROL_IN_8", "AES_IN_4_96K", "AES_OUT_4_96K"]
DANTE_CARDS = ["DANTE_64_48K", "DANTE_32_48K", "DANTE_16_48K", "DANTE_64_96K", "DANTE_32_96K", "DANTE_16_96K"]

for _name in TOLMAR_SLOT_CARDS_48K + DANTE_CARDS + ["NET_LOGIC_IN", "NET_VOLTAGE_IN"]:
    assert _name in BOARD_BY_NAME, _name


def _device(def_id, name, desc, cat1, cat2, model_key, manufacturer="Zorvan", order=0, image=None, drag="DEVICE"):
    model = MODEL_BY_KEY[model_key] if model_key else None
    # The library shows DESC as the leaf's text: it names the model, so equal kinds stay apart.
    e = Element("DEFINITION", [("ID", def_id), ("NAME", name), ("DESC", "%s (%s)" % (desc, name)), ("CAT1", cat1),
                               ("CAT2", cat2),
                               ("MANUFACTURER", manufacturer), ("IMAGE", image or "Device%d" % def_id),
                               ("DRAG_CUR", "DragDevice"), ("DRAG_TYPE", drag), ("DISPLAY_ORDER", order)])
    if model is not None:
        e.set("BOOT_ID", "0x%04X" % model.boot)
    return e


def _common_flags(e, dsp):
    for flag in ("SET_NET", "NET_TEST", "SET_NAME", "SET_PASS", "REMOTE_RST", "FWUPGRADE", "CONF_MAP", "CTL_MAP"):
        e.set(flag, True)
    if dsp:
        for flag in ("CHECK_SCHEMATIC", "CLEAR_DATA", "EXPORT_DSG", "IMPORT_DSG", "FLASH", "MUTE"):
            e.set(flag, True)


def _dsp_counts(e, num_in, num_out, logic_in, logic_out, net_in=0, net_out=0):
    e.set("NUM_IN", num_in)
    e.set("NUM_OUT", num_out)
    e.set("NUM_NET_IN", net_in)
    e.set("NUM_NET_OUT", net_out)
    e.set("NUM_LOG_IN", logic_in)
    e.set("NUM_LOG_OUT", logic_out)
    e.set("MAX_HW_CHNL", max(num_in, num_out, 1))
    e.set("MAX_SYS_CHNL", max(net_in, net_out, 8))
    e.set("MAX_CPU_CHNL", 8)
    e.set("HW_PANEL_NAME", HW_PANEL_NAME)
    e.set("SYS_PANEL_NAME", "System I/O")
    e.set("CPU_PANEL_NAME", "CPU")


def tolmar_library():
    """Definitions of the ZorvanTolmarDeviceComponentConf_xml resource."""
    out = []
    shapes = [("440", 4, 4, "4X4"), ("880", 8, 8, "8X8"), ("1208", 12, 8, "12X8"), ("1616", 16, 16, "16X16"),
              ("220", 2, 2, "2X2"), ("480", 4, 8, "4X8")]
    varnello_procs = ["VARNELLO_DSP_A", "VARNELLO_DSP_B", "VARNELLO_DSP_C", "VARNELLO_DSP_D"]
    for k, def_id in enumerate(VARNELLO_DSP_IDS):
        suffix, ni, no, master = shapes[k % len(shapes)]
        model_key = "VAR_DSP" if k % 2 == 0 else "VAR_DSP2"
        e = _device(def_id, "VD-%s-%d" % (suffix, def_id), "Varnello DSP processor %s x %s" % (ni, no), "VARNELLO", "DSP",
                    model_key, order=3000 + k)
        e.set("PROCESSOR", varnello_procs[k % len(varnello_procs)])
        e.set("MASTER_IO_CARD", "VARNELLO_MASTER_%s" % master)
        e.set("PHYSICAL_MODEL", "VD-%s" % suffix)
        e.set("BASE_NAME", "VD%s" % suffix)
        e.set("CHILD", CHILD_VARNELLO_DSP)
        _dsp_counts(e, ni, no, 4, 4)
        _common_flags(e, True)
        e.set("FWTYPE", "Varnello_img")
        e.set("EXCLUDE_PROJECT_TYPE", "(Tolmar)")
        out.append(e)
    for k, def_id in enumerate(VARNELLO_TOUCH_IDS):
        e = _device(def_id, "VT-%d" % def_id, "Varnello touch panel", "VARNELLO", "TOUCH", "VAR_TOUCH", order=3400 + k)
        e.set("MASTER_IO_CARD", "VARNELLO_MASTER_0X0")
        e.set("PHYSICAL_MODEL", "VT-7")
        e.set("CHECK_TOUCH", True)
        _common_flags(e, False)
        e.set("FWTYPE", "Android_zip")
        out.append(e)
    for k, def_id in enumerate(VARNELLO_SM_IDS):
        e = _device(def_id, "VS-%d" % def_id, "Varnello site manager", "VARNELLO", "SITE_MANAGER", "VAR_SM", order=3450 + k)
        e.set("PROCESSOR", "VARNELLO_DSP_SM")
        e.set("MASTER_IO_CARD", "VARNELLO_MASTER_0X0")
        e.set("PHYSICAL_MODEL", "VS-1")
        e.set("SCHEDULER", True)
        _common_flags(e, False)
        e.set("FWTYPE", "Varnello_zip")
        out.append(e)
    for k, def_id in enumerate(VARNELLO_PC_IDS):
        e = _device(def_id, "VP-%d" % def_id, "Varnello PC panel", "VARNELLO", "PC", "VAR_PC", order=3500 + k)
        e.set("MASTER_IO_CARD", "VARNELLO_MASTER_0X0")
        e.set("PHYSICAL_MODEL", "VP-1")
        out.append(e)
    for k, def_id in enumerate(VARNELLO_MINI_IDS):
        e = _device(def_id, "VM-%d" % def_id, "Varnello mini wall panel", "VARNELLO", "MINI", "VAR_MINI", order=3600 + k)
        e.set("PROCESSOR", "VARNELLO_DSP_MINI")
        e.set("MASTER_IO_CARD", "VARNELLO_MASTER_2X2")
        e.set("PHYSICAL_MODEL", "VM-4")
        e.set("CHILD", CHILD_MINI_PANEL)
        e.set("CHECK_MINI", True)
        e.set("FPFWUPGRADE", True)
        _common_flags(e, False)
        e.set("FWTYPE", "Varnello_img")
        out.append(e)
    for k, def_id in enumerate(DANTE_IDS):
        e = _device(def_id, "DN-%d" % def_id, "Dante interface", "DANTE", "INTERFACE", "DANTE", order=3700 + k)
        e.set("PROCESSOR", "DANTE_BRIDGE")
        e.set("MASTER_IO_CARD", "TOLMAR_MASTER_0X0")
        e.set("DANTE", True)
        e.set("DANTE_DEFAULT_TYPE", "DANTE_16_48K DANTE_16_96K")
        e.set("PHYSICAL_MODEL", "DN-8")
        out.append(e)
    for k, def_id in enumerate(TOLMAR_CONTROL_IDS):
        e = _device(def_id, "TC-%d" % def_id, "Tolmar control panel", "TOLMAR", "CONTROL", "TOLMAR_CTL", order=4000 + k)
        e.set("MASTER_IO_CARD", "TOLMAR_MASTER_0X0")
        e.set("PHYSICAL_MODEL", "TC-1")
        e.set("TOLMAR_CTL", True)
        e.set("CONTROLLER", True)
        e.set("SERIES_MODEL", "TC-1 TC-2")
        _common_flags(e, False)
        e.set("FWTYPE", "Tolmar_vod")
        out.append(e)
    slot_counts = [6, 8, 16, 24]
    tolmar_procs = ["TOLMAR_DSP_1", "TOLMAR_DSP_2", "TOLMAR_DSP_3", "TOLMAR_DSP_4", "TOLMAR_DSP_S"]
    for k, def_id in enumerate(TOLMAR_DSP_IDS):
        slots = slot_counts[k % len(slot_counts)]
        e = _device(def_id, "TD-%d-%d" % (slots, def_id), "Tolmar DSP processor, %d card slots" % slots, "TOLMAR", "DSP",
                    "TOLMAR_DSP" if k % 2 == 0 else "TOLMAR_DSP2", order=4100 + k)
        e.set("PROCESSOR", tolmar_procs[k % len(tolmar_procs)])
        e.set("MASTER_IO_CARD", "TOLMAR_MASTER_4X4")
        e.set("IOCARD_CONFIGURABLE", True)
        e.set("IOCARD_MAX", slots)
        e.set("SLOT_TYPE", " ".join(TOLMAR_SLOT_CARDS_48K))
        if slots >= 16:
            e.set("SLOT_TYPE_0", "DANTE_16_48K DANTE_16_96K")
        e.set("DANTE_OPTION_AVAILABLE", True)
        e.set("DANTE_TYPE", " ".join(DANTE_CARDS))
        e.set("DANTE_DEFAULT_TYPE", "DANTE_64_48K DANTE_64_96K")
        e.set("NETWORK_GPIO_AVAILABLE", True)
        e.set("NETWORK_LOGIC_TYPE", "NET_LOGIC_IN")
        e.set("NETWORK_VOLTAGE_TYPE", "NET_VOLTAGE_IN")
        e.set("PHYSICAL_MODEL", "TD-%d" % slots)
        e.set("BASE_NAME", "TD%d" % slots)
        e.set("CHILD", CHILD_TOLMAR_DSP)
        e.set("SERIES_MODEL", "TD-6 TD-8 TD-16 TD-24")
        _dsp_counts(e, 4, 4, 4, 4, 64, 64)
        e.set("MAX_ANALOG_IN", 4 + slots * 4)
        e.set("MAX_ANALOG_OUT", 4 + slots * 4)
        e.set("MAX_PHANTOM", slots * 4)
        e.set("MAX_HW_MIC_PRE_CHNL", slots * 4)
        e.set("MAX_HW_LOGIC_OUT_CHNL", 8)
        _common_flags(e, True)
        for flag in ("SCHEDULER", "CONTROLLER", "PRESET_TRIGGER", "IOFWUPGRADE", "VRANG_RECOVERY", "NEED_INIT",
                     "CHECK_CLOCK"):
            e.set(flag, True)
        e.set("FWTYPE", "Tolmar_vod")
        e.set("DSP_D_TYPE", DSP_TYPE_TOLMAR)
        e.set("EXCLUDE_PROJECT_TYPE", "(Varnello)")
        out.append(e)
    amp_shapes = [(2, 250), (4, 250), (4, 500)]
    for k, def_id in enumerate(AMPLIFIER_IDS):
        ch, watts = amp_shapes[k % len(amp_shapes)]
        e = _device(def_id, "TA-%d%d-%d" % (ch, watts, def_id), "Tolmar amplifier %d x %d W" % (ch, watts), "TOLMAR",
                    "AMPLIFIER", "AMP", order=4300 + k)
        e.set("PROCESSOR", "TOLMAR_AMP_DSP")
        e.set("MASTER_IO_CARD", "AMP_MASTER_%s" % ("2X2" if ch == 2 else "4X4"))
        e.set("IOCARD_CONFIGURABLE", True)
        e.set("IOCARD_MAX", 6)
        e.set("SLOT_TYPE", "AMP_AMPOUT2 AMP_AMPOUT4 AMP_AIN4 AMP_GPI8 AMP_GPO8")
        e.set("DANTE_OPTION_AVAILABLE", True)
        e.set("DANTE_TYPE", "DANTE_8_48K DANTE_16_48K DANTE_8_96K DANTE_16_96K")
        e.set("DANTE_DEFAULT_TYPE", "DANTE_8_48K DANTE_8_96K")
        e.set("PHYSICAL_MODEL", "TA-%d%d" % (ch, watts))
        e.set("CHILD", CHILD_TOLMAR_DSP)
        _dsp_counts(e, ch, ch, 2, 2, 16, 16)
        e.set("IOCARD_HARDCODE", " ".join(str(BOARD_BY_NAME["AMP_AMPOUT%d" % ch].id) for _ in range(8)))
        _common_flags(e, True)
        e.set("FWTYPE", "Tolmar_vod")
        e.set("DSP_D_TYPE", DSP_TYPE_TOLMAR)
        out.append(e)
    for k, def_id in enumerate(ZWPIO_IDS):
        # Three board variants (boot IDs 0x6123 XLR, 0x6121 Bluetooth, 0x6122 USB).
        model_key = ("TOLMAR_ZWPIO", "TOLMAR_ZWPIO_BT", "TOLMAR_ZWPIO_USB")[k % 3]
        e = _device(def_id, "TW-%d" % def_id, "Tolmar wall panel I/O", "TOLMAR", "WALL_PANEL", model_key, order=4400 + k)
        e.set("PROCESSOR", "TOLMAR_ZWPIO")
        e.set("MASTER_IO_CARD", "ZWPIO_MASTER_%s" % ("2X2" if k % 2 == 0 else "4X4"))
        e.set("PHYSICAL_MODEL", "TW-%d" % (4 if k % 2 == 0 else 8))
        e.set("CHILD", CHILD_ZWPIO)
        e.set("CAN", True)
        _dsp_counts(e, 2 if k % 2 == 0 else 4, 2 if k % 2 == 0 else 4, 2, 2)
        _common_flags(e, True)
        e.set("FWTYPE", "Tolmar_vod")
        e.set("DSP_D_TYPE", DSP_TYPE_TOLMAR)
        out.append(e)
    for def_id, name, desc, key, master in ((701021, "ZW-701021", "Zwall wall controller", "ZWALL", "WALL_MASTER_2X2"),
                                            (701026, "ZV-701026", "ZWP Vessa wall controller", "ZWP_VESSA", "WALL_MASTER_0X0"),
                                            (701046, "CH-701046", "Chambro control panel", "TOLMAR_CTL", "WALL_MASTER_0X0")):
        e = _device(def_id, name, desc, "TOLMAR", "WALL_CONTROLLER", key, order=4500 + def_id % 100)
        e.set("MASTER_IO_CARD", master)
        e.set("PHYSICAL_MODEL", name.split("-")[0] + "-1")
        if def_id == 701021:
            e.set("CHILD", CHILD_ZWALL_PANEL)
        elif def_id == 701046:
            e.set("CHILD", CHILD_LED_PANEL)
        e.set("TOLMAR_CTL", True)
        _common_flags(e, False)
        e.set("FWTYPE", "Tolmar_vod")
        out.append(e)
    for k, def_id in enumerate(RARUZOVIRU_IDS):
        e = _device(def_id, "RZ-%d-%d" % (8 * (k + 1), def_id), "Raruzoviru DSP processor", "RARUZOVIRU", "DSP",
                    "RARUZOVIRU", order=4600 + k)
        e.set("PROCESSOR", ["RARUZOVIRU_DSPC", "RARUZOVIRU_ZR"][k % 2])
        e.set("MASTER_IO_CARD", "RARUZOVIRU_MASTER_%s" % ("8X8" if k == 0 else "16X16"))
        e.set("IOCARD_CONFIGURABLE", True)
        e.set("IOCARD_MAX", 6)
        e.set("SLOT_TYPE", "RZV_AIN4 RZV_AOUT4 RZV_AIN8 RZV_AOUT8 RZV_GPI8 RZV_GPO8 RZV_AESIN2 RZV_AESOUT2")
        e.set("PHYSICAL_MODEL", "RZ-%d" % (8 * (k + 1)))
        e.set("CHILD", CHILD_RARUZOVIRU)
        _dsp_counts(e, 8 * (k + 1), 8 * (k + 1), 4, 4)
        _common_flags(e, True)
        # Runs the project's control logic.
        e.set("CONTROLLER", True)
        e.set("DSP_D_TYPE", DSP_TYPE_RARUZOVIRU)
        out.append(e)
    e = _device(702000, "DANTE_CONNECTION_DETAIL", "Dante connection detail", "HIDDEN", "DANTE", None, order=4700)
    e.set("HIDDEN", True)
    e.set("MASTER_IO_CARD", "TOLMAR_MASTER_0X0")
    e.set("DANTE", True)
    e.set("DANTE_DEFAULT_TYPE", "DANTE_64_48K DANTE_64_96K")
    out.append(e)
    # The device that a recovery boot over the serial port talks to: a Tolmar board in its boot loader. Looked
    # up by name only; nobody places it, so no object class is built from its ID.
    e = _device(709000, "TOLMAR_QR", "Tolmar board in recovery mode", "HIDDEN", "TOLMAR", None, order=4800)
    e.set("HIDDEN", True)
    e.set("MASTER_IO_CARD", "TOLMAR_MASTER_0X0")
    e.set("FWTYPE", "Tolmar_vod")
    e.set("FWUPGRADE", True)
    e.set("VRANG_RECOVERY", True)
    out.append(e)
    # A Ztouch panel on the network: its proxy and physical device find this definition by the model name that
    # the panel reports. No design device class exists for it, so the library never offers it for placing.
    e = _device(709001, "ZT-7", "Ztouch panel", "HIDDEN", "TOLMAR", "ZTOUCH", order=4801)
    e.set("HIDDEN", True)
    e.set("MASTER_IO_CARD", "WALL_MASTER_0X0")
    e.set("PHYSICAL_MODEL", "ZT-7")
    e.set("TOLMAR_CTL", True)
    _common_flags(e, False)
    e.set("FWTYPE", "Tolmar_vod")
    out.append(e)
    return out


def third_party_library():
    """Definitions of the Zorvan3rdPartyDeviceConf_xml resource: devices of other makers."""
    out = []
    makers = ["Generic", "Acme Audio", "Northfield", "Kestrel Systems"]
    # The user-defined device, then three of the maker's own products without a DSP design.
    generic = {701004: ("GENERIC_DEVICE", "User Defined Device", "Generic"),
               701006: ("SERIAL_CONVERTER", "Serial converter", "Zorvan"),
               701007: ("ETHERNET_SWITCH", "Ethernet switch", "Zorvan"),
               701036: ("LOUDSPEAKER", "Loudspeaker", "Zorvan")}
    # The Ethernet switch's block has the network port (an in/out port takes any number of
    # network cables); the other three a serial port.
    master = {701007: "ETHERNET_PORT"}
    for k, def_id in enumerate(GENERIC_IDS):
        name, desc, maker = generic[def_id]
        e = _device(def_id, name, desc, "3RD_PARTY", "GENERIC", None, manufacturer=maker, order=5000 + k)
        e.set("MASTER_IO_CARD", master.get(def_id, "CON_RS232"))
        e.set("CTL_DRIVER_TYPE", 0)
        e.set("CTL_PCOL", 2000000 + k)
        out.append(e)
    for k, def_id in enumerate(THIRD_PARTY_IDS):
        e = _device(def_id, "3RD_PARTY_DEVICE", "3rd Party Device", "3RD_PARTY", "DEVICE", None,
                    manufacturer="3rd Party", order=5100 + k)
        e.set("MASTER_IO_CARD", "CON_RS232")
        out.append(e)
    dante_shapes = [(2, 2), (2, 0), (0, 2), (4, 4), (8, 8), (16, 16)]
    for k, def_id in enumerate(DANTE_3RD_PARTY_IDS):
        ni, no = dante_shapes[k % len(dante_shapes)]
        e = _device(def_id, "DANTE_%dX%d_%d" % (ni, no, def_id), "Dante device %d x %d" % (ni, no), "DANTE", "3RD_PARTY",
                    None, manufacturer=makers[1 + k % 3], order=5200 + k)
        e.set("MASTER_IO_CARD", "DNT_AIN4" if ni else "DNT_AOUT4")
        e.set("DANTE", True)
        e.set("DANTE_DEFAULT_TYPE", "DANTE_16_48K DANTE_16_96K")
        out.append(e)
    return out


def varnello_library():
    """Earlier Varnello-family definitions (200000-200238), kept so that older designs open."""
    out = []
    kinds = [("VARNELLO_DSP", "DSP", "VAR_DSP", 100), ("VARNELLO_MINI", "MINI", "VAR_MINI", 40),
             ("VARNELLO_TOUCH", "TOUCH", "VAR_TOUCH", 40), ("VARNELLO_PC", "PC", "VAR_PC", 30),
             ("VARNELLO_SITE_MANAGER", "SM", "VAR_SM", 15), ("TOLMAR_CONTROL", "TC", "TOLMAR_CTL", 10),
             ("", "TOOL", "CONSOLE", 4)]
    def_id = 200000
    shapes = [(4, 4), (8, 8), (12, 8), (16, 16)]
    for compile_type, short, model_key, count in kinds:
        for k in range(count):
            ni, no = shapes[k % len(shapes)] if compile_type == "VARNELLO_DSP" else (2, 2) if compile_type == "VARNELLO_MINI" else (0, 0)
            e = _device(def_id, "OLD_%s_%d" % (short, def_id), "Varnello %s (earlier definition)" % short.lower(), "HIDDEN",
                        "VARNELLO", model_key, order=6000 + def_id - 200000)
            e.set("HIDDEN", True)
            e.set("COMPILE_TYPE", compile_type or None)
            e.set("PHYSICAL_MODEL", "%s-%d" % (short, k % 4))
            if compile_type == "VARNELLO_DSP":
                e.set("PROCESSOR", ["VARNELLO_DSP_A", "VARNELLO_DSP_B", "VARNELLO_DSP_C"][k % 3])
                e.set("CHILD", CHILD_VARNELLO_DSP)
                e.set("MAX_MIPS", 400 * (1 + k % 3))
                e.set("MAX_DM", 16384)
                e.set("MAX_PM", 8192)
                e.set("MAX_EM", 0)
                e.set("MAX_IO", 32)
                e.set("MAX_NETWORK_IO", 16)
                e.set("MAX_RESERVED_IO", 4)
                e.set("MAX_LOGIC_IO", 16)
                e.set("HW_MOD_ID", HW_MOD_ID)
                e.set("HW_MOD_DEF", HW_MOD_DEF)
                e.set("SYS_MOD_ID", SYS_MOD_ID)
                e.set("SYS_MOD_DEF", SYS_MOD_DEF)
                e.set("CPU_MOD_ID", CPU_MOD_ID)
                e.set("CPU_MOD_DEF", CPU_MOD_DEF)
                e.set("CHECK_SCHEMATIC", True)
            elif compile_type == "VARNELLO_MINI":
                e.set("PROCESSOR", "VARNELLO_DSP_MINI")
                e.set("CHILD", CHILD_MINI_PANEL)
                e.set("CHECK_MINI", True)
            elif compile_type == "VARNELLO_SITE_MANAGER":
                e.set("PROCESSOR", "VARNELLO_DSP_SM")
            else:
                e.set("PROCESSOR", "NO_PROCESSOR")
            _dsp_counts(e, ni, no, 4 if ni else 0, 4 if no else 0)
            _common_flags(e, compile_type == "VARNELLO_DSP")
            e.set("FWTYPE", "Varnello_img")
            dims = {(0, T_SE, INOUT): 1}
            labels = {(0, T_SE, INOUT): ["Network"]}
            if ni:
                dims[(0, T_SA, IN)] = ni
                labels[(0, T_SA, IN)] = ["In %d" % (i + 1) for i in range(ni)]
            if no:
                dims[(0, T_SA, OUT)] = no
                labels[(0, T_SA, OUT)] = ["Out %d" % (i + 1) for i in range(no)]
            if compile_type == "VARNELLO_DSP":
                dims[(0, T_SL, IN)] = 4
                dims[(0, T_SL, OUT)] = 4
                dims[(0, T_232, INOUT)] = 1
            e.add(io_element(dims, labels))
            out.append(e)
            def_id += 1
    assert def_id == 200239, def_id
    return out
