"""Processors, device models, I/O boards and the device definitions of every family."""

from xmlgen import Element, io_element

# Point types (ZorvanIOType) and directions.
T_NA, T_NL, T_SA, T_SL, T_NC, T_SC, T_SE, T_232, T_485, T_POT, T_DD, T_USB = 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 20
IN, OUT, INOUT = 0, 1, 2
CARD_GROUP = 3
RATE_48K, RATE_96K, RATE_ANY = 0, 1, 4

NO_ID = 9999999

# Fixed system modules of the DSP devices (module IDs in the schematic, DSP module definition IDs).
HW_MOD_ID, HW_MOD_DEF = 513, 65531
SYS_MOD_ID, SYS_MOD_DEF = 511, 65530
CPU_MOD_ID, CPU_MOD_DEF = 512, 65529
# Tolmar and Raruzoviru processors (DSP types 1 and 2) have the Tolmar CPU module.
TOLMAR_CPU_MOD_DEF = 65528
# The schematic's hardware panel; its mic/line-pre page is named after it.
HW_PANEL_NAME = "Hardware I/O"

# Default panel templates named by CHILD. The wall-controller, mini and CAN templates hold controls and are
# written by templates.py; the empty ones are listed here: resource -> (panel element, container object ID,
# width, height, what).
CHILD_MINI_PANEL = "MINI_S4K1_xml"
CHILD_ZWALL_PANEL = "ZwallPanel_xml"
CHILD_LED_PANEL = "ChambroLEDPanel_xml"
PANEL_TEMPLATES = {
    CHILD_LED_PANEL: ("TOUCH_LED_PANEL", 130030, 400, 400, "Chambro control panel"),
}

# Default schematic templates named by CHILD (resources in resources/definitions/templates).
CHILD_VARNELLO_DSP = "VarnelloDSPSchematic_xml"
CHILD_TOLMAR_DSP = "TolmarDSPSchematic_xml"
CHILD_ZWPIO = "TolmarZWPIOSchematic_xml"
CHILD_RARUZOVIRU = "RaruzoviruDSPSchematic_xml"
# DSP type codes (a device definition's DSP_D_TYPE, a schematic's DSP_TYPE): 0 for the Varnello processors
# (their definitions give none), 1 for the Tolmar family, 2 for the Raruzoviru processors.
DSP_TYPE_VARNELLO, DSP_TYPE_TOLMAR, DSP_TYPE_RARUZOVIRU = 0, 1, 2
# resource -> (schematic container object ID, DSP type, CPU module definition ID)
CHILD_TEMPLATES = {
    CHILD_VARNELLO_DSP: (130005, DSP_TYPE_VARNELLO, 65529),
    CHILD_TOLMAR_DSP: (130005, DSP_TYPE_TOLMAR, 65528),
    CHILD_ZWPIO: (130005, DSP_TYPE_TOLMAR, 65528),
    CHILD_RARUZOVIRU: (130028, DSP_TYPE_RARUZOVIRU, 65528),
}

# ---------------------------------------------------------------------------------------------
# Processors (610000-610019). NAME is what devices and modules refer to.
# ID, name, desc, cores, mips, memory (7 words), audio, network, reserved, logic, control, trigger, rates, flags
PROCESSORS = [
    (610000, "NO_PROCESSOR", "No DSP processor", 1, 0, [0] * 7, 0, 0, 0, 0, 0, 0, None, {}),
    (610001, "VARNELLO_DSP_A", "Varnello DSP processor A", 1, 400, [16384, 0, 8192, 0, 4096, 0, 0], 16, 16, 4, 16, 0, 0, "0", {}),
    (610002, "VARNELLO_DSP_B", "Varnello DSP processor B", 1, 800, [32768, 65536, 16384, 0, 8192, 0, 1048576], 32, 32, 8, 32, 0, 0, "0 1", {}),
    (610003, "VARNELLO_DSP_C", "Varnello DSP processor C", 2, 1600, [32768, 131072, 16384, 16384, 8192, 8192, 2097152], 64, 64, 8, 32, 0, 0, "0 1", {}),
    (610004, "VARNELLO_DSP_MINI", "Varnello compact DSP processor", 1, 200, [8192, 0, 4096, 0, 2048, 0, 0], 8, 0, 2, 8, 0, 0, "0", {}),
    (610005, "VARNELLO_DSP_SM", "Varnello site manager processor", 1, 400, [16384, 0, 8192, 0, 4096, 0, 0], 16, 16, 4, 16, 16, 0, "0", {}),
    (610006, "TOLMAR_DSP_1", "Tolmar DSP processor, one core", 1, 1000, [65536, 262144, 32768, 0, 16384, 0, 4194304], 64, 64, 8, 64, 64, 32, "0 1", {}),
    (610007, "TOLMAR_DSP_2", "Tolmar DSP processor, two cores", 2, 2000, [65536, 262144, 32768, 32768, 16384, 16384, 8388608], 128, 128, 16, 64, 64, 32, "0 1", {}),
    (610008, "TOLMAR_DSP_3", "Tolmar DSP processor, three cores", 3, 3000, [131072, 524288, 65536, 65536, 32768, 32768, 16777216], 256, 256, 16, 128, 128, 64, "0 1 2", {}),
    (610009, "TOLMAR_DSP_S", "Tolmar small DSP processor", 1, 600, [32768, 131072, 16384, 0, 8192, 0, 2097152], 32, 32, 8, 32, 32, 16, "0", {}),
    (610010, "TOLMAR_ZWPIO", "Tolmar wall panel I/O processor", 1, 300, [16384, 0, 8192, 0, 4096, 0, 0], 8, 16, 2, 16, 16, 8, "0", {}),
    (610011, "TOLMAR_AMP_DSP", "Tolmar amplifier DSP processor", 1, 500, [32768, 0, 16384, 0, 8192, 0, 0], 8, 8, 4, 8, 8, 8, "0 1", {}),
    (610012, "RARUZOVIRU_DSPC", "Raruzoviru DSP-C processor", 1, 1200, [65536, 262144, 32768, 0, 16384, 0, 4194304], 32, 64, 8, 16, 16, 0, "0 1", {"RARUZOVIRU_DSPC": True}),
    (610013, "RARUZOVIRU_ZR", "Raruzoviru processor with Zorvan modules", 2, 2400, [65536, 262144, 32768, 32768, 16384, 16384, 8388608], 64, 64, 8, 32, 32, 0, "0 1", {"RARUZOVIRU_ZORVAN": True}),
    (610014, "DANTE_BRIDGE", "Dante bridge processor", 1, 100, [4096, 0, 2048, 0, 1024, 0, 0], 0, 64, 0, 0, 0, 0, "0 1", {}),
    (610015, "VARNELLO_DSP_D", "Varnello DSP processor D", 2, 2400, [65536, 262144, 32768, 32768, 16384, 16384, 4194304], 96, 64, 8, 48, 0, 0, "0 1", {}),
    (610016, "TOLMAR_DSP_4", "Tolmar DSP processor, large", 3, 4000, [131072, 1048576, 65536, 65536, 32768, 32768, 16777216], 256, 256, 32, 128, 128, 64, "0 1 2", {}),
    (610017, "TOLMAR_DSP_MINI", "Tolmar compact DSP processor", 1, 400, [16384, 65536, 8192, 0, 4096, 0, 1048576], 16, 16, 4, 16, 16, 8, "0", {}),
    (610018, "RARUZOVIRU_DSPC_S", "Raruzoviru DSP-C compact processor", 1, 600, [32768, 131072, 16384, 0, 8192, 0, 2097152], 16, 32, 4, 8, 8, 0, "0", {"RARUZOVIRU_DSPC": True}),
    (610019, "VA232_CONTROLLER", "VA232 controller processor", 1, 50, [2048, 0, 1024, 0, 512, 0, 0], 0, 0, 0, 8, 8, 0, "0", {}),
]


def processor_definitions():
    result = []
    for def_id, name, desc, cores, mips, mem, audio, net, reserved, logic, control, trigger, rates, flags in PROCESSORS:
        e = Element("DEFINITION", [("ID", def_id), ("NAME", name), ("DESC", desc), ("CAT1", "PROCESSOR")])
        if name != "NO_PROCESSOR":
            e.set("NUM_OF_DSP_CORE", cores)
            e.set("MAX_MIPS", mips)
            e.set("MAX_MEM", " ".join(str(m) for m in mem))
            for attr, value in (("MAX_AUDIO_IO", audio), ("MAX_NETWORK_IO", net), ("MAX_RESERVED_IO", reserved),
                                ("MAX_LOGIC_IO", logic), ("MAX_CONTROL_IO", control), ("MAX_TRIGGER_IO", trigger)):
                e.set(attr, value)
            e.set("HW_MOD_ID", HW_MOD_ID)
            e.set("HW_MOD_DEF", HW_MOD_DEF)
            e.set("SYS_MOD_ID", SYS_MOD_ID)
            e.set("SYS_MOD_DEF", SYS_MOD_DEF)
            e.set("CPU_MOD_ID", CPU_MOD_ID)
            e.set("CPU_MOD_DEF", TOLMAR_CPU_MOD_DEF if name.startswith(("TOLMAR", "RARUZOVIRU")) else CPU_MOD_DEF)
            e.set("SAMPLE_RATES", rates)
            for flag in sorted(flags):
                e.set(flag, True)
        else:
            e.set("NUM_OF_DSP_CORE", 1)
        result.append(e)
    return result


# ---------------------------------------------------------------------------------------------
# I/O boards (600000-600042 master boards, 600100-600143 option boards, 601000-601103 family boards).
# Card modules (DSP module definition IDs) that stand for a board in the DSP schematic.
CM_RELAY_OUT, CM_SERIAL_OUT, CM_SERIAL_IN = 65505, 65506, 65507
CM_NET_CONTROL_OUT, CM_NET_CONTROL_IN, CM_NET_LOGIC_OUT, CM_NET_LOGIC_IN = 65508, 65509, 65510, 65511
CM_USB_OUT, CM_USB_IN, CM_AES_OUT, CM_AES_IN = 65512, 65513, 65514, 65515
CM_TRIGGER_OUT, CM_CONTROL_IN, CM_LOGIC_OUT, CM_LOGIC_IN = 65520, 65521, 65522, 65523
CM_DANTE_OUT, CM_DANTE_IN, CM_ANALOG_OUT, CM_ANALOG_IN = 65524, 65525, 65526, 65527


class Board:
    def __init__(self, def_id, name, desc, points, module=NO_ID, fixed=True, master=False, num=None,
                 min_num=None, rate=None, affiliates=None, labels=None):
        self.id, self.name, self.desc = def_id, name, desc
        self.points = points  # {(type, direction): count}
        self.module, self.fixed, self.master = module, fixed, master
        self.num, self.min_num, self.rate, self.affiliates = num, min_num, rate, affiliates or []
        self.labels = labels or {}

    def element(self):
        e = Element("DEFINITION", [("ID", self.id), ("NAME", self.name), ("DESC", self.desc),
                                   ("CAT1", "IO_BOARD"), ("MANUFACTURER", "Zorvan"),
                                   ("IOFIX", True if self.fixed else None), ("MASTER", True if self.master else None),
                                   ("CARD_MODULE_ID", self.module if self.module != NO_ID else None),
                                   ("NUM_OF_POINTS", self.num), ("MIN_NUM_OF_POINTS", self.min_num),
                                   ("SUPPORT_RATE", self.rate),
                                   ("AFFELIATES", " ".join(str(a) for a in self.affiliates) or None),
                                   ("SKU", "ZB-%d" % self.id)])
        if self.points:
            dims = {(CARD_GROUP, t, d): n for (t, d), n in self.points.items()}
            labels = {(CARD_GROUP, t, d): l for (t, d), l in self.labels.items()}
            e.add(io_element(dims, labels))
        return e


def _numbered(prefix, n):
    return ["%s %d" % (prefix, i + 1) for i in range(n)]


def _audio(ins, outs, extra=None):
    points = {}
    labels = {}
    if ins:
        points[(T_SA, IN)] = ins
        labels[(T_SA, IN)] = _numbered("In", ins)
    if outs:
        points[(T_SA, OUT)] = outs
        labels[(T_SA, OUT)] = _numbered("Out", outs)
    for key, value in (extra or {}).items():
        points[key] = value
    return points, labels


MASTER_SHAPES = [
    # name suffix, desc, audio in, audio out, logic in, logic out, rs232, rs485, usb
    ("2X2", "2 x 2", 2, 2, 2, 2, 1, 0, 0),
    ("4X4", "4 x 4", 4, 4, 4, 4, 1, 0, 0),
    ("8X8", "8 x 8", 8, 8, 8, 8, 1, 1, 0),
    ("12X8", "12 x 8", 12, 8, 8, 8, 1, 1, 0),
    ("16X16", "16 x 16", 16, 16, 8, 8, 1, 1, 1),
    ("0X0", "network only", 0, 0, 4, 4, 1, 0, 0),
    ("4X8", "4 x 8", 4, 8, 4, 4, 1, 0, 0),
]


# Master boards: (definition ID, family, MASTER_SHAPES name suffix). A shipped row never changes.
MASTER_BOARDS = [
    (600002, "TOLMAR", "2X2"), (600003, "TOLMAR", "4X4"), (600004, "TOLMAR", "8X8"), (600005, "TOLMAR", "12X8"),
    (600006, "TOLMAR", "16X16"), (600007, "TOLMAR", "0X0"), (600008, "TOLMAR", "4X8"), (600009, "VARNELLO", "2X2"),
    (600010, "VARNELLO", "4X4"), (600011, "VARNELLO", "8X8"), (600012, "VARNELLO", "12X8"), (600013, "VARNELLO", "16X16"),
    (600014, "VARNELLO", "0X0"), (600015, "VARNELLO", "4X8"), (600016, "RARUZOVIRU", "2X2"), (600017, "RARUZOVIRU", "4X4"),
    (600018, "RARUZOVIRU", "8X8"), (600019, "RARUZOVIRU", "12X8"), (600020, "RARUZOVIRU", "16X16"), (600021, "RARUZOVIRU", "0X0"),
    (600022, "RARUZOVIRU", "4X8"), (600023, "ZWPIO", "2X2"), (600024, "ZWPIO", "4X4"), (600025, "ZWPIO", "8X8"),
    (600026, "ZWPIO", "12X8"), (600027, "ZWPIO", "16X16"), (600028, "ZWPIO", "0X0"), (600029, "ZWPIO", "4X8"),
    (600030, "AMP", "2X2"), (600031, "AMP", "4X4"), (600032, "AMP", "8X8"), (600033, "AMP", "12X8"),
    (600034, "AMP", "16X16"), (600035, "AMP", "0X0"), (600036, "AMP", "4X8"), (600037, "WALL", "2X2"),
    (600038, "WALL", "4X4"), (600039, "WALL", "8X8"), (600040, "WALL", "12X8"), (600041, "WALL", "16X16"),
    (600042, "WALL", "0X0"),
]
# Family boards: (definition ID, series, kind of board_list's family kinds). A shipped row never changes.
FAMILY_BOARDS = [
    (601000, "VAR", "AIN4"), (601001, "VAR", "AOUT4"), (601002, "VAR", "AIN8"), (601003, "VAR", "AOUT8"),
    (601004, "VAR", "GPI8"), (601005, "VAR", "GPO8"), (601006, "VAR", "AESIN2"), (601007, "VAR", "AESOUT2"),
    (601008, "VAR", "RS232"), (601009, "VAR", "RELAY2"), (601010, "VAR", "CVIN4"), (601011, "VAR", "AMPOUT2"),
    (601012, "VAR", "AMPOUT4"), (601013, "RZV", "AIN4"), (601014, "RZV", "AOUT4"), (601015, "RZV", "AIN8"),
    (601016, "RZV", "AOUT8"), (601017, "RZV", "GPI8"), (601018, "RZV", "GPO8"), (601019, "RZV", "AESIN2"),
    (601020, "RZV", "AESOUT2"), (601021, "RZV", "RS232"), (601022, "RZV", "RELAY2"), (601023, "RZV", "CVIN4"),
    (601024, "RZV", "AMPOUT2"), (601025, "RZV", "AMPOUT4"), (601026, "ZWP", "AIN4"), (601027, "ZWP", "AOUT4"),
    (601028, "ZWP", "AIN8"), (601029, "ZWP", "AOUT8"), (601030, "ZWP", "GPI8"), (601031, "ZWP", "GPO8"),
    (601032, "ZWP", "AESIN2"), (601033, "ZWP", "AESOUT2"), (601034, "ZWP", "RS232"), (601035, "ZWP", "RELAY2"),
    (601036, "ZWP", "CVIN4"), (601037, "ZWP", "AMPOUT2"), (601038, "ZWP", "AMPOUT4"), (601039, "AMP", "AIN4"),
    (601040, "AMP", "AOUT4"), (601041, "AMP", "AIN8"), (601042, "AMP", "AOUT8"), (601043, "AMP", "GPI8"),
    (601044, "AMP", "GPO8"), (601045, "AMP", "AESIN2"), (601046, "AMP", "AESOUT2"), (601047, "AMP", "RS232"),
    (601048, "AMP", "RELAY2"), (601049, "AMP", "CVIN4"), (601050, "AMP", "AMPOUT2"), (601051, "AMP", "AMPOUT4"),
    (601052, "WPC", "AIN4"), (601053, "WPC", "AOUT4"), (601054, "WPC", "AIN8"), (601055, "WPC", "AOUT8"),
    (601056, "WPC", "GPI8"), (601057, "WPC", "GPO8"), (601058, "WPC", "AESIN2"), (601059, "WPC", "AESOUT2"),
    (601060, "WPC", "RS232"), (601061, "WPC", "RELAY2"), (601062, "WPC", "CVIN4"), (601063, "WPC", "AMPOUT2"),
    (601064, "WPC", "AMPOUT4"), (601065, "DNT", "AIN4"), (601066, "DNT", "AOUT4"), (601067, "DNT", "AIN8"),
    (601068, "DNT", "AOUT8"), (601069, "DNT", "GPI8"), (601070, "DNT", "GPO8"), (601071, "DNT", "AESIN2"),
    (601072, "DNT", "AESOUT2"), (601073, "DNT", "RS232"), (601074, "DNT", "RELAY2"), (601075, "DNT", "CVIN4"),
    (601076, "DNT", "AMPOUT2"), (601077, "DNT", "AMPOUT4"), (601078, "SM", "AIN4"), (601079, "SM", "AOUT4"),
    (601080, "SM", "AIN8"), (601081, "SM", "AOUT8"), (601082, "SM", "GPI8"), (601083, "SM", "GPO8"),
    (601084, "SM", "AESIN2"), (601085, "SM", "AESOUT2"), (601086, "SM", "RS232"), (601087, "SM", "RELAY2"),
    (601088, "SM", "CVIN4"), (601089, "SM", "AMPOUT2"), (601090, "SM", "AMPOUT4"), (601091, "CON", "AIN4"),
    (601092, "CON", "AOUT4"), (601093, "CON", "AIN8"), (601094, "CON", "AOUT8"), (601095, "CON", "GPI8"),
    (601096, "CON", "GPO8"), (601097, "CON", "AESIN2"), (601098, "CON", "AESOUT2"), (601099, "CON", "RS232"),
    (601100, "CON", "RELAY2"), (601101, "CON", "CVIN4"), (601102, "CON", "AMPOUT2"), (601103, "CON", "AMPOUT4"),
]

def board_list():
    boards = []
    custom_points = {}
    boards.append(Board(600000, "CARD_CUSTOM_MASTER", "Custom Master I/O", custom_points, fixed=False, master=True))
    boards.append(Board(600001, "CUSTOM_IO_CARD", "Custom I/O Card", {}, fixed=False))
    # Master boards 600002-600042: MASTER_BOARDS gives each its family and shape.
    shapes = {shape[0]: shape for shape in MASTER_SHAPES}
    for def_id, family, shape in MASTER_BOARDS:
        suffix, desc, ai, ao, li, lo, s232, s485, usb = shapes[shape]
        extra = {(T_SE, INOUT): 1}
        if li:
            extra[(T_SL, IN)] = li
        if lo:
            extra[(T_SL, OUT)] = lo
        if s232:
            extra[(T_232, INOUT)] = s232
        if s485:
            extra[(T_485, INOUT)] = s485
        if usb:
            extra[(T_USB, INOUT)] = usb
        points, labels = _audio(ai, ao, extra)
        boards.append(Board(def_id, "%s_MASTER_%s" % (family, suffix), "%s master I/O %s" % (family.title(), desc),
                            points, master=True, num=ai + ao, labels=labels))
    # Option boards 600100-600143: ID, name, description, points, card module, point count, minimum count, rate.
    option = [
        (600100, "ANALOG_IN_4", "4 Channel Analog Input", {(T_SA, IN): 4}, CM_ANALOG_IN, 4, None, RATE_ANY),
        (600101, "ANALOG_OUT_4", "4 Channel Analog Output", {(T_SA, OUT): 4}, CM_ANALOG_OUT, 4, None, RATE_ANY),
        (600102, "MIC_IN_4", "4 Channel Mic/Line Input", {(T_SA, IN): 4}, CM_ANALOG_IN, 4, None, RATE_ANY),
        (600103, "ANALOG_IN_8", "8 Channel Analog Input", {(T_SA, IN): 8}, CM_ANALOG_IN, 8, None, RATE_ANY),
        (600104, "ANALOG_OUT_8", "8 Channel Analog Output", {(T_SA, OUT): 8}, CM_ANALOG_OUT, 8, None, RATE_ANY),
        (600105, "AES_IN_4", "4 Channel AES/EBU Input", {(T_SA, IN): 4}, CM_AES_IN, 4, None, RATE_48K),
        (600106, "AES_OUT_4", "4 Channel AES/EBU Output", {(T_SA, OUT): 4}, CM_AES_OUT, 4, None, RATE_48K),
        (600107, "USB_AUDIO_IN_2", "2 Channel USB Audio Input", {(T_SA, IN): 2, (T_USB, INOUT): 1}, CM_USB_IN, 2, None, RATE_48K),
        (600108, "USB_AUDIO_OUT_2", "2 Channel USB Audio Output", {(T_SA, OUT): 2, (T_USB, INOUT): 1}, CM_USB_OUT, 2, None, RATE_48K),
        (600109, "GPIO_IN_8", "8 Logic Input", {(T_SL, IN): 8}, CM_LOGIC_IN, 8, None, RATE_ANY),
        (600110, "GPIO_OUT_8", "8 Logic Output", {(T_SL, OUT): 8}, CM_LOGIC_OUT, 8, None, RATE_ANY),
        (600111, "RELAY_OUT_4", "4 Relay Output", {(T_SL, OUT): 4}, CM_RELAY_OUT, 4, None, RATE_ANY),
        (600112, "SERIAL_IN", "Serial Input", {(T_232, INOUT): 1}, CM_SERIAL_IN, 1, None, RATE_ANY),
        (600113, "SERIAL_OUT", "Serial Output", {(T_232, INOUT): 1, (T_485, INOUT): 1}, CM_SERIAL_OUT, 1, None, RATE_ANY),
        (600114, "CONTROL_IN_8", "8 Control Voltage Input", {(T_SC, IN): 8}, CM_CONTROL_IN, 8, None, RATE_ANY),
        (600115, "TRIGGER_OUT_8", "8 Logic Trigger Output", {(T_SL, OUT): 8}, CM_TRIGGER_OUT, 8, None, RATE_ANY),
        (600116, "NET_LOGIC_IN", "Network Logic Input", {(T_NL, IN): 64}, CM_NET_LOGIC_IN, 64, 1, RATE_ANY),
        (600117, "NET_LOGIC_OUT", "Network Logic Output", {(T_NL, OUT): 64}, CM_NET_LOGIC_OUT, 64, 1, RATE_ANY),
        (600118, "NET_VOLTAGE_IN", "Network Control Voltage Input", {(T_NC, IN): 64}, CM_NET_CONTROL_IN, 64, 1, RATE_ANY),
        (600119, "NET_VOLTAGE_OUT", "Network Control Voltage Output", {(T_NC, OUT): 64}, CM_NET_CONTROL_OUT, 64, 1, RATE_ANY),
        (600120, "DANTE_16_48K", "Dante 16 x 16, 48 kHz", {(T_NA, IN): 16, (T_NA, OUT): 16, (T_DD, INOUT): 1}, CM_DANTE_IN, 16, 1, RATE_48K),
        (600121, "DANTE_32_48K", "Dante 32 x 32, 48 kHz", {(T_NA, IN): 32, (T_NA, OUT): 32, (T_DD, INOUT): 1}, CM_DANTE_IN, 32, 1, RATE_48K),
        (600122, "DANTE_64_48K", "Dante 64 x 64, 48 kHz", {(T_NA, IN): 64, (T_NA, OUT): 64, (T_DD, INOUT): 1}, CM_DANTE_IN, 64, 1, RATE_48K),
        (600123, "DANTE_16_96K", "Dante 16 x 16, 96 kHz", {(T_NA, IN): 16, (T_NA, OUT): 16, (T_DD, INOUT): 1}, CM_DANTE_IN, 16, 1, RATE_96K),
        (600124, "DANTE_32_96K", "Dante 32 x 32, 96 kHz", {(T_NA, IN): 32, (T_NA, OUT): 32, (T_DD, INOUT): 1}, CM_DANTE_IN, 32, 1, RATE_96K),
        (600125, "ANALOG_IN_2", "2 Channel Analog Input", {(T_SA, IN): 2}, CM_ANALOG_IN, 2, None, RATE_ANY),
        (600126, "ANALOG_OUT_2", "2 Channel Analog Output", {(T_SA, OUT): 2}, CM_ANALOG_OUT, 2, None, RATE_ANY),
        (600127, "MIC_IN_8", "8 Channel Mic/Line Input", {(T_SA, IN): 8}, CM_ANALOG_IN, 8, None, RATE_ANY),
        (600128, "AES_IN_8", "8 Channel AES/EBU Input", {(T_SA, IN): 8}, CM_AES_IN, 8, None, RATE_48K),
        (600129, "AES_OUT_8", "8 Channel AES/EBU Output", {(T_SA, OUT): 8}, CM_AES_OUT, 8, None, RATE_48K),
        (600130, "AES_IN_4_96K", "4 Channel AES/EBU Input, 96 kHz", {(T_SA, IN): 4}, CM_AES_IN, 4, None, RATE_96K),
        (600131, "AES_OUT_4_96K", "4 Channel AES/EBU Output, 96 kHz", {(T_SA, OUT): 4}, CM_AES_OUT, 4, None, RATE_96K),
        (600132, "GPIO_IN_16", "16 Logic Input", {(T_SL, IN): 16}, CM_LOGIC_IN, 16, None, RATE_ANY),
        (600133, "GPIO_OUT_16", "16 Logic Output", {(T_SL, OUT): 16}, CM_LOGIC_OUT, 16, None, RATE_ANY),
        (600134, "RELAY_OUT_8", "8 Relay Output", {(T_SL, OUT): 8}, CM_RELAY_OUT, 8, None, RATE_ANY),
        (600135, "CONTROL_IN_4", "4 Control Voltage Input", {(T_SC, IN): 4}, CM_CONTROL_IN, 4, None, RATE_ANY),
        (600136, "POT_IN_4", "4 Potentiometer Input", {(T_POT, IN): 4}, CM_CONTROL_IN, 4, None, RATE_ANY),
        (600137, "TRIGGER_OUT_4", "4 Logic Trigger Output", {(T_SL, OUT): 4}, CM_TRIGGER_OUT, 4, None, RATE_ANY),
        (600138, "USB_AUDIO_IN_4", "4 Channel USB Audio Input", {(T_SA, IN): 4, (T_USB, INOUT): 1}, CM_USB_IN, 4, None, RATE_48K),
        (600139, "USB_AUDIO_OUT_4", "4 Channel USB Audio Output", {(T_SA, OUT): 4, (T_USB, INOUT): 1}, CM_USB_OUT, 4, None, RATE_48K),
        (600140, "DANTE_8_48K", "Dante 8 x 8, 48 kHz", {(T_NA, IN): 8, (T_NA, OUT): 8, (T_DD, INOUT): 1}, CM_DANTE_IN, 8, 1, RATE_48K),
        (600141, "DANTE_8_96K", "Dante 8 x 8, 96 kHz", {(T_NA, IN): 8, (T_NA, OUT): 8, (T_DD, INOUT): 1}, CM_DANTE_IN, 8, 1, RATE_96K),
        (600142, "DANTE_64_96K", "Dante 64 x 64, 96 kHz", {(T_NA, IN): 64, (T_NA, OUT): 64, (T_DD, INOUT): 1}, CM_DANTE_IN, 64, 1, RATE_96K),
        (600143, "ETHERNET_PORT", "Ethernet Port", {(T_SE, INOUT): 1}, NO_ID, 1, None, RATE_ANY),
    ]
    assert len(option) == 44
    by_name = {}
    for def_id, name, desc, points, module, num, min_num, rate in option:
        labels = {}
        for (t, d), n in points.items():
            if n <= 16 and t in (T_SA, T_SL, T_SC, T_POT):
                labels[(t, d)] = _numbered({T_SA: "Audio", T_SL: "Logic", T_SC: "Control", T_POT: "Pot"}[t]
                                           + (" In" if d == IN else " Out"), n)
        board = Board(def_id, name, desc, points, module=module, num=num, min_num=min_num,
                      rate=None if rate == RATE_ANY else rate, labels=labels)
        by_name[name] = board
        boards.append(board)
    # Equivalent boards: a 96 kHz Dante board stands in for the 48 kHz board of the same size, and back.
    for a, b in (("DANTE_16_48K", "DANTE_16_96K"), ("DANTE_32_48K", "DANTE_32_96K"), ("DANTE_8_48K", "DANTE_8_96K"),
                 ("DANTE_64_48K", "DANTE_64_96K"), ("MIC_IN_4", "ANALOG_IN_4"), ("MIC_IN_8", "ANALOG_IN_8")):
        by_name[a].affiliates.append(by_name[b].id)
        by_name[b].affiliates.append(by_name[a].id)
    # Family boards 601000-601103: FAMILY_BOARDS gives each its series and kind.
    kinds = [
        ("AIN4", "4 Channel Analog Input", {(T_SA, IN): 4}, CM_ANALOG_IN, 4),
        ("AOUT4", "4 Channel Analog Output", {(T_SA, OUT): 4}, CM_ANALOG_OUT, 4),
        ("AIN8", "8 Channel Analog Input", {(T_SA, IN): 8}, CM_ANALOG_IN, 8),
        ("AOUT8", "8 Channel Analog Output", {(T_SA, OUT): 8}, CM_ANALOG_OUT, 8),
        ("GPI8", "8 Logic Input", {(T_SL, IN): 8}, CM_LOGIC_IN, 8),
        ("GPO8", "8 Logic Output", {(T_SL, OUT): 8}, CM_LOGIC_OUT, 8),
        ("AESIN2", "2 Channel AES/EBU Input", {(T_SA, IN): 2}, CM_AES_IN, 2),
        ("AESOUT2", "2 Channel AES/EBU Output", {(T_SA, OUT): 2}, CM_AES_OUT, 2),
        ("RS232", "Serial Port", {(T_232, INOUT): 1}, CM_SERIAL_OUT, 1),
        ("RELAY2", "2 Relay Output", {(T_SL, OUT): 2}, CM_RELAY_OUT, 2),
        ("CVIN4", "4 Control Voltage Input", {(T_SC, IN): 4}, CM_CONTROL_IN, 4),
        ("AMPOUT2", "2 Channel Amplifier Output", {(T_SA, OUT): 2}, CM_ANALOG_OUT, 2),
        ("AMPOUT4", "4 Channel Amplifier Output", {(T_SA, OUT): 4}, CM_ANALOG_OUT, 4),
    ]
    by_kind = {kind[0]: kind for kind in kinds}
    for def_id, s, kind_name in FAMILY_BOARDS:
        kind, desc, points, module, num = by_kind[kind_name]
        labels = {key: _numbered(desc.split(" ")[-1], n) for key, n in points.items() if n <= 16 and key[0] != T_232}
        boards.append(Board(def_id, "%s_%s" % (s, kind), "%s (%s series)" % (desc, s), points,
                            module=module, num=num, labels=labels))
    return boards


BOARDS = board_list()
BOARD_BY_NAME = {b.name: b for b in BOARDS}


def board_definitions():
    return [b.element() for b in BOARDS]


# ---------------------------------------------------------------------------------------------
# Device models (620000 upward): one per boot ID.
class Model:
    def __init__(self, def_id, name, desc, boot, proxy, nv_gui, types, cpu="1_0_0", analog="", panel="", boards=None,
                 manufacturer="Zorvan"):
        self.id, self.name, self.desc, self.boot = def_id, name, desc, boot
        self.proxy, self.nv_gui, self.types = proxy, nv_gui, types
        self.cpu, self.analog, self.panel, self.boards = cpu, analog, panel, boards
        self.manufacturer = manufacturer

    def element(self):
        e = Element("DEFINITION", [("ID", self.id), ("NAME", self.name), ("DESC", self.desc), ("CAT1", "DEVICE_MODEL"),
                                   ("MANUFACTURER", self.manufacturer), ("BOOT_ID", "0x%04X" % self.boot),
                                   ("CPU_FW", self.cpu), ("ANALOG_FW", self.analog or None),
                                   ("PANEL_FW", self.panel or None), ("PROXY_ID", self.proxy), ("NV_GUI", self.nv_gui)])
        for k, t in enumerate(self.types[:16]):
            e.set("T_%d" % (k + 1), t)
        if self.boards:
            for code, board_id in enumerate(self.boards):
                e.set("IO_BOARD_T_%d" % code, board_id)
        return e


TOLMAR_CARD_CODES = ["", "ANALOG_IN_4", "ANALOG_OUT_4", "MIC_IN_4", "ANALOG_IN_8", "ANALOG_OUT_8", "AES_IN_4",
                     "AES_OUT_4", "USB_AUDIO_IN_2", "USB_AUDIO_OUT_2", "GPIO_IN_8", "GPIO_OUT_8", "RELAY_OUT_4",
                     "SERIAL_OUT", "CONTROL_IN_8", "DANTE_16_48K", "DANTE_32_48K", "DANTE_64_48K", "DANTE_32_96K"]


def _board_codes():
    return [0 if not n else BOARD_BY_NAME[n].id for n in TOLMAR_CARD_CODES]


# Model families: definition ID, key, boot ID, proxy, network-view tile, name prefix, description, model type names
MODEL_FAMILIES = [
    (620000, "VAR_DSP", 0x2020, 300002, 410002, "VD-", "Varnello DSP processors", ["VD-440", "VD-880", "VD-1616"]),
    (620001, "VAR_DSP2", 0x2021, 300002, 410002, "VDX-", "Varnello DSP processors, second series", ["VDX-1208", "VDX-1616"]),
    (620002, "VAR_MINI", 0x2030, 300003, 410003, "VM-", "Varnello mini wall panels", ["VM-4", "VM-8"]),
    (620003, "VAR_TOUCH", 0x2040, 300004, 410004, "VT-", "Varnello touch panels", ["VT-7", "VT-10"]),
    (620004, "VAR_PC", 0x2050, 300005, 410005, "VP-", "Varnello PC panels", ["VP-1"]),
    (620005, "VAR_SM", 0x2060, 300008, 410006, "VS-", "Varnello site managers", ["VS-1"]),
    (620006, "TOLMAR_DSP", 0x5020, 300007, 410008, "TD-", "Tolmar DSP processors", ["TD-6", "TD-8", "TD-16", "TD-24"]),
    (620007, "TOLMAR_DSP2", 0x5021, 300007, 410008, "TDX-", "Tolmar DSP processors, second series", ["TDX-8", "TDX-16"]),
    (620008, "TOLMAR_CTL", 0x3020, 300009, 410009, "TC-", "Tolmar control panels", ["TC-1", "TC-2"]),
    (620009, "TOLMAR_ZWPIO", 0x6123, 300013, 410012, "TW-", "Tolmar wall panel I/O", ["TW-4", "TW-8"]),
    (620010, "TOLMAR_WAN", 0x3040, 300014, 410008, "TN-", "Tolmar network bridges", ["TN-1"]),
    (620011, "ZTOUCH", 0x3050, 300011, 410009, "ZT-", "Ztouch panels", ["ZT-7"]),
    (620012, "ZWALL", 0x3060, 300012, 410011, "ZW-", "Zwall wall controllers", ["ZW-1", "ZW-2"]),
    (620013, "ZWP_VESSA", 0x6120, 300015, 410011, "ZV-", "ZWP Vessa wall controllers", ["ZV-1"]),
    (620014, "AMP", 0x6124, 300013, 410012, "TA-", "Tolmar amplifiers", ["TA-2250", "TA-4250", "TA-4500"]),
    (620015, "RARUZOVIRU", 0x4010, 300016, 410013, "RZ-", "Raruzoviru DSP processors", ["RZ-8", "RZ-16"]),
    (620016, "DANTE", 0x5010, 300006, 410007, "DN-", "Dante interfaces", ["DN-2", "DN-8"]),
    (620017, "VA232", 0x5030, 300010, 410010, "VA-", "VA232 serial controllers", ["VA-232"]),
    (620018, "CONSOLE", 0x2010, 300001, 410001, "VC-", "Varnello consoles", ["VC-1"]),
    (620019, "TOLMAR_ZWPIO_BT", 0x6121, 300013, 410012, "TWB-", "Tolmar wall panel I/O with Bluetooth", ["TWB-4"]),
    (620020, "TOLMAR_ZWPIO_USB", 0x6122, 300013, 410012, "TWU-", "Tolmar wall panel I/O with USB", ["TWU-4"]),
]


def model_list():
    models = []
    for k, (def_id, key, boot, proxy, nv, prefix, desc, types) in enumerate(MODEL_FAMILIES):
        boards = _board_codes() if key in ("TOLMAR_DSP", "TOLMAR_DSP2") else None
        models.append(Model(def_id, prefix, desc, boot, proxy, nv, types, cpu="2_%d_0" % (k % 5),
                            analog="1:%d" % (k % 3) if key.startswith("TOLMAR") or key == "AMP" else "",
                            panel="1_0" if key in ("VAR_MINI", "VAR_TOUCH", "ZWALL", "TOLMAR_CTL") else "",
                            boards=boards))
    return models


MODELS = model_list()
MODEL_BY_KEY = {f[1]: m for f, m in zip(MODEL_FAMILIES, MODELS)}


def model_definitions():
    return [m.element() for m in MODELS]
