"""DSP modules, Audio Weaver modules and control-logic blocks."""

from xmlgen import Element, io_element
from object_ids import expand, ids_of

# Point types used by modules.
LA, LL, LC, SA, SL, SC, PA, PL, PC = 0, 1, 6, 4, 5, 8, 14, 15, 16
CL, CN, CB = 17, 18, 19
IN, OUT, INOUT = 0, 1, 2


class Param:
    """One parameter: raw integer range with step and precision; texts for value-mapped ones."""

    def __init__(self, name, desc="", vt=0, lo=0, hi=1, step=1, default=0, unit="", precision=0, modtype=0,
                 strs=None, policy="CHANNEL", extra=None, pid=None):
        if vt == 0:
            assert lo <= default <= hi, name
            assert step > 0 and (hi - lo) % step == 0, name
        self.name, self.desc, self.vt = name, desc or name, vt
        self.lo, self.hi, self.step, self.default = lo, hi, step, default
        self.unit, self.precision, self.modtype, self.strs = unit, precision, modtype, strs
        self.policy, self.extra = policy, extra or {}
        self.pid = pid  # fixed parameter number; None: the next one after the previous parameter

    def element(self, tag, pid):
        e = Element(tag, [("ID", pid), ("NAME", self.name), ("DESC", self.desc), ("VT", self.vt),
                          ("D_MIN", self.lo), ("D_MAX", self.hi), ("D_STEP", self.step), ("DEFAULT", self.default),
                          ("UNIT", self.unit or None), ("PRECISION", self.precision or None), ("MODTYPE", self.modtype),
                          ("DUPLICATE_POLICY", self.policy)])
        if self.strs:
            e.set("MAP_STR", True)
            for v, text in enumerate(self.strs):
                assert self.lo <= v + self.lo <= self.hi
                e.set("STR_%d" % (v + self.lo), text)
        for k, v in self.extra.items():
            e.set(k, v)
        return e


ON_OFF = ["Off", "On"]


def gain(name="Gain", lo=-1000, hi=200):
    return Param(name, vt=0, lo=lo, hi=hi, step=5, default=0, unit="dB", precision=1,
                 extra={"THIRD_TYPE": 3, "MINI_CONTROL_TYPE": "MINI_CONTROL_DIAL"})


def mute(name="Mute"):
    return Param(name, lo=0, hi=1, default=0, strs=ON_OFF, extra={"THIRD_TYPE": 1, "THIRD_TOGGLE": True,
                                                                  "MINI_CONTROL_TYPE": "MINI_CONTROL_BUTTON"})


def freq(name="Frequency", default=1000, policy="CHANNEL"):
    return Param(name, lo=20, hi=20000, step=1, default=default, unit="Hz", policy=policy, extra={"THIRD_TYPE": 3})


def q(name="Q"):
    return Param(name, lo=10, hi=2000, step=1, default=71, precision=2, policy="CHANNEL_AUX")


def time_ms(name, hi=1000, default=0, precision=1):
    return Param(name, lo=0, hi=hi * 10 ** precision, step=1, default=default, unit="ms", precision=precision)


def threshold(name="Threshold", default=-200):
    return Param(name, lo=-800, hi=0, step=5, default=default, unit="dB", precision=1)


def ratio():
    return Param("Ratio", lo=10, hi=1000, step=1, default=40, precision=1)


FILTER_TYPES = ["Peak", "Low Shelf", "High Shelf", "Low Pass", "High Pass", "Notch", "All Pass"]
# Slope index n stands for filter order n + 1: 6 dB per octave per order.
SLOPES = ["%d dB/oct" % (6 * (n + 1)) for n in range(8)]


def band_params():
    return [freq("Band Frequency", policy="CHANNEL_AUX"), gain("Band Gain", -150, 150), q("Band Q"),
            Param("Band Type", lo=0, hi=len(FILTER_TYPES) - 1, default=0, strs=FILTER_TYPES, policy="CHANNEL_AUX",
                  extra={"THIRD_TYPE": 2, "THIRD_STRING_TYPE": 1}),
            Param("Band Bypass", lo=0, hi=1, default=0, strs=ON_OFF, policy="CHANNEL_AUX")]


FIR_TYPES = ["Low Pass", "High Pass", "Band Pass", "Band Stop"]
FIR_WINDOWS = ["Rectangular", "Hann", "Hamming", "Blackman", "Kaiser"]


def fir_params():
    """The designed FIR filter: the response graph reads parameters 0, 1, 3 and 4."""
    return [Param("Filter Type", lo=0, hi=len(FIR_TYPES) - 1, strs=FIR_TYPES, policy="AUX", pid=0,
                  extra={"THIRD_TYPE": 2, "THIRD_STRING_TYPE": 1}),
            freq("Cutoff Frequency", policy="AUX"),
            Param("Taps", lo=0, hi=7, default=3, strs=["64", "128", "256", "512", "1024", "2048", "4096", "8192"],
                  policy="AUX", pid=3),
            Param("Window", lo=0, hi=len(FIR_WINDOWS) - 1, default=2, strs=FIR_WINDOWS, policy="AUX"),
            Param("Bypass", lo=0, hi=1, strs=ON_OFF, policy="AUX")]


def voice_params():
    """Per-voice settings of the voice mixer (one value per aux index)."""
    return [Param("Voice Gain", lo=-1000, hi=200, step=5, default=0, unit="dB", precision=1, policy="AUX",
                  extra={"THIRD_TYPE": 3}),
            Param("Voice Mute", lo=0, hi=1, default=0, strs=ON_OFF, policy="AUX", extra={"THIRD_TYPE": 1, "THIRD_TOGGLE": True}),
            Param("Voice Priority", lo=1, hi=8, default=1, policy="AUX")]


def channel_io(kind):
    """IO layouts: (dimensions, labels, count options)."""
    if kind == "1x1":
        return {(1, LA, IN): 1, (1, LA, OUT): 1}, {}, {"IN_1_TO_64": True}
    if kind == "1x1_sc":
        return ({(0, LA, IN): 1, (1, LA, IN): 1, (1, LA, OUT): 1}, {(0, LA, IN): ["Side Chain"]}, {"IN_1_TO_64": True})
    if kind == "mixer":
        return {(1, LA, IN): 1, (2, LA, OUT): 1}, {}, {"IN_1_TO_64": True, "OUT_1_TO_64": True}
    if kind == "sum":
        return {(1, LA, IN): 1, (0, LA, OUT): 1}, {(0, LA, OUT): ["Sum"]}, {"IN_2_TO_64": True}
    if kind == "split":
        return {(0, LA, IN): 1, (2, LA, OUT): 1}, {(0, LA, IN): ["In"]}, {"OUT_1_TO_64": True}
    if kind == "crossover2":
        return ({(0, LA, IN): 1, (0, LA, OUT): 2}, {(0, LA, IN): ["In"], (0, LA, OUT): ["Low", "High"]}, {"IN_1": True, "OUT_2": True})
    if kind == "crossover3":
        return ({(0, LA, IN): 1, (0, LA, OUT): 3}, {(0, LA, IN): ["In"], (0, LA, OUT): ["Low", "Mid", "High"]}, {"IN_1": True, "OUT_3": True})
    if kind == "crossover4":
        return ({(0, LA, IN): 1, (0, LA, OUT): 4}, {(0, LA, IN): ["In"], (0, LA, OUT): ["Low", "Low Mid", "High Mid", "High"]}, {"IN_1": True, "OUT_4": True})
    if kind == "source":
        return {(2, LA, OUT): 1}, {}, {"OUT_1": True, "OUT_2": True, "OUT_4": True, "OUT_8": True}
    if kind == "sink":
        return {(1, LA, IN): 1}, {}, {"IN_1_TO_64": True}
    if kind == "selector":
        return ({(1, LA, IN): 1, (0, LA, OUT): 1, (0, LL, IN): 1}, {(0, LA, OUT): ["Out"], (0, LL, IN): ["Select"]},
                {"IN_2_TO_64": True})
    if kind == "logic1x1":
        return {(1, LL, IN): 1, (1, LL, OUT): 1}, {}, {"IN_1_TO_64": True}
    if kind == "logicsrc":
        return {(2, LL, OUT): 1}, {}, {"OUT_1_TO_64": True}
    if kind == "control1x1":
        return {(1, LC, IN): 1, (1, LC, OUT): 1}, {}, {"IN_1_TO_64": True}
    if kind == "ducker":
        return ({(0, LA, IN): 1, (1, LA, IN): 1, (1, LA, OUT): 1, (0, LL, OUT): 1},
                {(0, LA, IN): ["Ducking Source"], (0, LL, OUT): ["Ducking Active"]}, {"IN_1_TO_64": True})
    if kind == "roomcb":
        return {(1, LA, IN): 1, (1, LA, OUT): 1}, {}, {"IN_2_TO_64": True}
    if kind == "voicem":
        return {(1, LA, IN): 1, (0, LA, OUT): 1}, {(0, LA, OUT): ["Mix"]}, {"IN_1_TO_64": True}
    if kind == "none":
        return {}, {}, {}
    raise ValueError(kind)


class Cost:
    """A module's processor costs: base MIPS on the Varnello, Tolmar and Raruzoviru processors, MIPS of the
    first channel and of each further channel, and base memory (data words, program words)."""

    def __init__(self, mips_base, mips_1_ch, mips_add_ch, mem_base):
        self.mips_base, self.mips_1_ch, self.mips_add_ch, self.mem_base = mips_base, mips_1_ch, mips_add_ch, mem_base


# Module kinds: name base, description, category, IO layout, parameters, flags, processor costs.
# A kind's costs are written in its row, so a kind added anywhere changes no other kind's figures.
KINDS = [
    ("GAIN", "Gain", "BASIC", "1x1", lambda: [gain(), mute()], {}, Cost((2, 3, 4), 1, 1, (16, 32))),
    ("MUTE", "Mute", "BASIC", "1x1", lambda: [mute()], {}, Cost((3, 4, 5), 2, 2, (17, 34))),
    ("POLAR", "Polarity", "BASIC", "1x1", lambda: [Param("Polarity", lo=0, hi=1, strs=["Normal", "Inverted"])], {}, Cost((4, 5, 6), 3, 1, (18, 36))),
    ("MIXER", "Matrix Mixer", "MIXER", "mixer", lambda: [gain("Crosspoint Gain"), mute("Crosspoint Mute"), gain("Output Gain")], {}, Cost((5, 6, 7), 1, 2, (19, 38))),
    ("SUMMER", "Summer", "MIXER", "sum", lambda: [gain("Input Gain"), gain("Output Gain")], {}, Cost((6, 7, 8), 2, 1, (20, 40))),
    ("SPLIT", "Splitter", "ROUTING", "split", lambda: [gain("Output Gain")], {}, Cost((2, 3, 4), 3, 2, (21, 42))),
    ("ROUTER", "Router", "ROUTING", "mixer", lambda: [Param("Route", lo=0, hi=64, default=0)], {}, Cost((3, 4, 5), 1, 1, (22, 44))),
    ("SELECT", "Source Selector", "ROUTING", "selector", lambda: [Param("Selected Input", lo=0, hi=63, default=0)], {}, Cost((4, 5, 6), 2, 2, (23, 46))),
    ("PEQ", "Parametric Equalizer", "EQ", "1x1", lambda: band_params() + [gain("Master Gain", -150, 150)], {"freq": True}, Cost((5, 6, 7), 3, 1, (24, 48))),
    ("GEQ", "Graphic Equalizer", "EQ", "1x1", lambda: [gain("Band Gain", -150, 150), Param("Bypass", lo=0, hi=1, strs=ON_OFF)], {"freq": True}, Cost((6, 7, 8), 1, 2, (25, 50))),
    ("HPF24", "High Pass Filter", "FILTER", "1x1", lambda: [freq(default=80), Param("Slope", lo=0, hi=len(SLOPES) - 1, default=1, strs=SLOPES, extra={"THIRD_TYPE": 2, "THIRD_STRING_TYPE": 2})], {}, Cost((2, 3, 4), 2, 1, (26, 52))),
    ("LPF24", "Low Pass Filter", "FILTER", "1x1", lambda: [freq(default=8000), Param("Slope", lo=0, hi=len(SLOPES) - 1, default=1, strs=SLOPES, extra={"THIRD_TYPE": 2, "THIRD_STRING_TYPE": 2})], {}, Cost((3, 4, 5), 3, 2, (27, 54))),
    ("HSF", "Shelving Filter", "FILTER", "1x1", lambda: [freq(), gain("Shelf Gain", -150, 150)], {}, Cost((4, 5, 6), 1, 1, (28, 56))),
    ("NOTCH", "Notch Filter", "FILTER", "1x1", lambda: [freq(), q()], {}, Cost((5, 6, 7), 2, 2, (29, 58))),
    ("APF2", "All Pass Filter", "FILTER", "1x1", lambda: [freq(), q()], {}, Cost((6, 7, 8), 3, 1, (30, 60))),
    ("XOVER2", "2-Way Crossover", "CROSSOVER", "crossover2", lambda: [freq("Crossover Frequency"), Param("Slope", lo=0, hi=len(SLOPES) - 1, default=3, strs=SLOPES)], {}, Cost((2, 3, 4), 1, 2, (31, 62))),
    ("XOVER3", "3-Way Crossover", "CROSSOVER", "crossover3", lambda: [freq("Low Crossover", 250), freq("High Crossover", 2500)], {}, Cost((3, 4, 5), 2, 1, (32, 64))),
    ("XOVER4", "4-Way Crossover", "CROSSOVER", "crossover4", lambda: [freq("Low Crossover", 120), freq("Mid Crossover", 800), freq("High Crossover", 5000)], {}, Cost((4, 5, 6), 3, 2, (33, 66))),
    ("DELAY", "Delay", "DELAY", "1x1", lambda: [time_ms("Delay", 1000), Param("Delay Unit", lo=0, hi=2, strs=["ms", "m", "ft"])], {"delay": True}, Cost((5, 6, 7), 1, 1, (34, 68))),
    ("COMP", "Compressor", "DYNAMICS", "1x1_sc", lambda: [threshold(), ratio(), time_ms("Attack", 200, 50), time_ms("Release", 2000, 1000), gain("Makeup Gain", 0, 200)], {}, Cost((6, 7, 8), 2, 2, (35, 70))),
    ("LIMIT", "Limiter", "DYNAMICS", "1x1", lambda: [threshold("Threshold", -50), time_ms("Release", 2000, 500)], {}, Cost((2, 3, 4), 3, 1, (36, 72))),
    ("GATE", "Noise Gate", "DYNAMICS", "1x1_sc", lambda: [threshold("Threshold", -600), time_ms("Hold", 1000, 500), time_ms("Release", 2000, 1000)], {}, Cost((3, 4, 5), 1, 2, (37, 74))),
    ("EXPAND", "Expander", "DYNAMICS", "1x1", lambda: [threshold("Threshold", -500), ratio()], {}, Cost((4, 5, 6), 2, 1, (38, 76))),
    ("AGC", "Automatic Gain Control", "DYNAMICS", "1x1", lambda: [gain("Target Level", -400, 0), gain("Max Gain", 0, 200), gain("Min Gain", -400, 0)], {}, Cost((5, 6, 7), 3, 2, (39, 78))),
    ("DUCKER", "Ducker", "DYNAMICS", "ducker", lambda: [threshold(), gain("Ducking Depth", -600, 0), time_ms("Release", 5000, 2000)], {}, Cost((6, 7, 8), 1, 1, (40, 80))),
    ("AFS", "Feedback Suppressor", "FEEDBACK", "1x1", lambda: [Param("Sensitivity", lo=0, hi=4, default=2, strs=["Lowest", "Low", "Medium", "High", "Highest"], extra={"THIRD_TYPE": 2, "THIRD_STRING_TYPE": 3}), Param("Filters", lo=1, hi=16, default=8)], {}, Cost((2, 3, 4), 2, 2, (41, 82))),
    ("SIGGEN", "Signal Generator", "SOURCE", "source", lambda: [Param("Waveform", lo=0, hi=2, strs=["Sine", "Pink Noise", "White Noise"]), freq(), gain("Level", -1000, 0)], {"source": True}, Cost((3, 4, 5), 3, 1, (42, 84))),
    ("METER", "Level Meter", "METER", "sink", lambda: [Param("Level", lo=-1200, hi=200, step=1, default=-1200, unit="dB", precision=1, modtype=3, extra={"NOREAD": True}), Param("Hold", lo=0, hi=1, strs=ON_OFF)], {"output": True}, Cost((4, 5, 6), 1, 2, (43, 86))),
    ("PKMETR", "Peak Meter", "METER", "sink", lambda: [Param("Peak Level", lo=-1200, hi=200, step=1, default=-1200, unit="dB", precision=1, modtype=3, extra={"NOREAD": True})], {"output": True}, Cost((5, 6, 7), 2, 1, (44, 88))),
    ("LOGIC", "Logic Gate", "LOGIC", "logic1x1", lambda: [Param("Invert", lo=0, hi=1, strs=ON_OFF)], {}, Cost((6, 7, 8), 3, 2, (45, 90))),
    ("LOGSRC", "Logic Source", "LOGIC", "logicsrc", lambda: [Param("State", lo=0, hi=1, strs=ON_OFF)], {"source": True}, Cost((2, 3, 4), 1, 1, (46, 92))),
    ("CTLSCL", "Control Scaler", "CONTROL", "control1x1", lambda: [Param("Minimum", lo=0, hi=1000, default=0, precision=1), Param("Maximum", lo=0, hi=1000, default=1000, precision=1)], {}, Cost((3, 4, 5), 2, 2, (47, 94))),
    ("FIR", "FIR Filter", "FILTER", "1x1", fir_params, {"exclude_rate": "2", "bands": tuple(range(1, 13)), "hardcode": True}, Cost((4, 5, 6), 3, 1, (48, 96))),
    ("LOUD", "Loudness", "EQ", "1x1", lambda: [gain("Boost", 0, 150)], {}, Cost((5, 6, 7), 1, 2, (49, 98))),
    ("WIDTH", "Stereo Width", "BASIC", "1x1", lambda: [Param("Width", lo=0, hi=200, default=100, unit="%")], {}, Cost((6, 7, 8), 2, 1, (50, 100))),
    ("PRIOR", "Priority Mixer", "MIXER", "sum", lambda: [gain("Priority Depth", -600, 0), time_ms("Release", 5000, 1000)], {}, Cost((2, 3, 4), 3, 2, (51, 102))),
    ("AEC", "Echo Canceller", "CONFERENCING", "1x1_sc", lambda: [Param("NLP", lo=0, hi=3, default=1, strs=["Off", "Low", "Medium", "High"]), Param("Noise Reduction", lo=0, hi=20, default=6, unit="dB"),
                                                                 Param("Configuration", vt=4, lo=0, hi=0, default="00", policy="MODULE", pid=41)], {"raruzoviru": True}, Cost((3, 4, 5), 1, 1, (52, 104))),
    ("PLAYER", "Audio Player", "SOURCE", "source", lambda: [Param("Track", lo=0, hi=99, default=0), Param("Play", lo=0, hi=1, strs=["Stop", "Play"]), gain("Level", -1000, 0)], {"source": True}, Cost((4, 5, 6), 2, 2, (53, 106))),
    ("LSF", "Low Shelving Filter", "FILTER", "1x1", lambda: [freq(), gain("Shelf Gain", -150, 150)], {}, Cost((5, 6, 7), 3, 1, (54, 108))),
    ("APF1", "First-Order All Pass Filter", "FILTER", "1x1", lambda: [freq(), Param("Angle", lo=0, hi=180, default=90)], {}, Cost((6, 7, 8), 1, 2, (55, 110))),
    ("APF2SP", "All Pass Filter (Stereo Pair)", "FILTER", "1x1", lambda: [freq(), q()], {}, Cost((2, 3, 4), 2, 1, (56, 112))),
    ("HPF48", "High Pass Filter 48 dB/oct", "FILTER", "1x1", lambda: [freq(default=80), Param("Slope", lo=0, hi=len(SLOPES) - 1, default=7, strs=SLOPES)], {}, Cost((3, 4, 5), 3, 2, (57, 114))),
    ("LPF48", "Low Pass Filter 48 dB/oct", "FILTER", "1x1", lambda: [freq(default=8000), Param("Slope", lo=0, hi=len(SLOPES) - 1, default=7, strs=SLOPES)], {}, Cost((4, 5, 6), 1, 1, (58, 116))),
    ("AGEQ", "Automatic Graphic Equalizer", "EQ", "1x1", lambda: [gain("Band Gain", -150, 150), Param("Bypass", lo=0, hi=1, strs=ON_OFF)], {"freq": True}, Cost((5, 6, 7), 2, 2, (59, 118))),
    ("CUSTFIR", "Custom FIR Filter", "FILTER", "1x1", lambda: [Param("Bypass", lo=0, hi=1, strs=ON_OFF, policy="AUX"),
                                                               Param("Coefficients", vt=4, lo=0, hi=0, default="00", policy="MODULE", pid=6)],
     {"exclude_rate": "2", "bands": tuple(range(1, 13)), "hardcode": True}, Cost((6, 7, 8), 3, 1, (60, 120))),
    ("ROOMCB", "Room Combiner", "MIXER", "roomcb", lambda: [gain("Room Gain"), mute("Room Mute"),
                                                            Param("Room Group", lo=0, hi=31, default=0, policy="AUX")],
     {"bands": tuple(range(2, 33)), "hardcode": True, "aux_name": "Room"}, Cost((2, 3, 4), 1, 2, (61, 122))),
    ("LSMGT", "Loudspeaker Management", "CROSSOVER", "1x1", lambda: band_params() + [freq("Crossover Frequency"), threshold("Limiter Threshold", -50)], {"freq": True}, Cost((3, 4, 5), 2, 1, (62, 124))),
    ("VOICEM", "Voice Mixer", "MIXER", "voicem", lambda: [gain("Channel Gain"), threshold("Gate Threshold", -600)] + voice_params(),
     {"aux": True, "bands": (8,), "defined": True}, Cost((4, 5, 6), 3, 2, (63, 126))),
]


# Costs of the modules that are not of a kind: system, I/O, USB control, feedback, card and trigger modules.
SYSTEM_COST = Cost((2, 3, 4), 1, 1, (16, 32))
IO_COST = Cost((3, 4, 5), 2, 2, (17, 34))
USB_CONTROL_COST = Cost((4, 5, 6), 3, 1, (18, 36))
FEEDBACK_COST = Cost((5, 6, 7), 1, 2, (19, 38))
CARD_COST = Cost((6, 7, 8), 2, 1, (20, 40))
TRIGGER_COST = Cost((2, 3, 4), 3, 2, (21, 42))


def _mips_children(costs, channels_based=True):
    children = []
    for tag, base in zip(("DSP_VARNELLO_MIPS", "DSP_TOLMAR_MIPS", "DSP_RARUZOVIRU_MIPS"), costs.mips_base):
        children.append(Element(tag, [("MIPS_BASE", base), ("MIPS_1_CH", costs.mips_1_ch),
                                      ("MIPS_ADD_CH", costs.mips_add_ch), ("PER_CORE_LIMIT", 0 if channels_based else 1),
                                      ("MEM_BASE", "%d 0 %d 0 %d 0 0" % (costs.mem_base + (8,))),
                                      ("MEM_1_CH", "8 0 4 0 0 0 0"), ("MEM_ADD_CH", "8 0 2 0 0 0 0")]))
    return children


def _module(def_id, name, desc, cat1, cat2, io_kind, params, flags, order, costs):
    e = Element("DEFINITION", [("ID", def_id), ("NAME", name), ("DESC", desc), ("CAT1", cat1), ("CAT2", cat2),
                               ("MANUFACTURER", "Zorvan"), ("IMAGE", "Module" + cat2.title()),
                               ("DRAG_CUR", "DragModule"), ("DRAG_TYPE", "DSP_MODULE"), ("DISPLAY_ORDER", order)])
    for key, attr in (("source", "IS_SIGNAL_SOURCE"), ("output", "IS_SIGNAL_OUTPUT"), ("physical", "IS_PHYSICAL_IO"),
                      ("network", "IS_NETWORK_IO"), ("no_preset", "NO_PRESET"), ("hidden", "HIDDEN")):
        if flags.get(key):
            e.set(attr, True)
    if flags.get("exclude_rate"):
        e.set("EXCLUDED_SAMPLING_RATE", flags["exclude_rate"])
    if flags.get("raruzoviru"):
        e.set("SUPPORTED_PROCESSOR", "(RARUZOVIRU_DSPC)(RARUZOVIRU_ZR)(RARUZOVIRU_DSPC_S)")
    if flags.get("freq") or flags.get("bands"):
        e.set("IS_MULTI_FREQUENCY", True)
    if flags.get("defined"):
        e.set("DEFINED_PARAM", True)
    if flags.get("aux") or flags.get("aux_name"):
        e.set("IS_USE_AUX", True)
        e.set("AUX_NAME", flags.get("aux_name", "Voice"))
    dims, labels, counts = channel_io(io_kind)
    if dims:
        e.add(io_element(dims, labels, counts))
    for child in _mips_children(costs):
        if flags.get("hardcode"):
            # Costs above one unit come from the fixed tables of the room combiner and the FIR filters.
            child.set("MIPS_HARDCODE", True)
            child.set("DM_HARDCODE", True)
        e.add(child)
    if flags.get("freq"):
        e.add(Element("DSP_FREQUENCY", [("FRQ_%d" % n, True) for n in (1, 2, 3, 4, 5, 6, 8, 10, 12, 16, 31)]))
    if flags.get("bands"):
        e.add(Element("DSP_FREQUENCY", [("FRQ_%d" % n, True) for n in flags["bands"]]))
    if flags.get("delay"):
        e.add(Element("DSP_DELAY", [("DELAY_%d" % n, True) for n in (1, 2, 4, 8)]))
    pid = 0
    for p in params:
        pid = p.pid if p.pid is not None else pid + 1
        e.add(p.element("DSP_PARAMETER", pid))
    return e


def parameter_numbers(params):
    """(parameter number, parameter) in definition order, as _module numbers them."""
    out, pid = [], 0
    for p in params:
        pid = p.pid if p.pid is not None else pid + 1
        out.append((pid, p))
    return out


def module_name(base, index):
    """DSP module names have eight characters: the base, underscores and the index."""
    suffix = str(index)
    assert len(base) + len(suffix) <= 8, base
    return base + "_" * (8 - len(base) - len(suffix)) + suffix


VARNELLO_PROCESSORS = ("VARNELLO_DSP_A", "VARNELLO_DSP_B", "VARNELLO_DSP_C", "VARNELLO_DSP_D", "VARNELLO_DSP_MINI",
                       "VARNELLO_DSP_SM")


SYSTEM_MODULES = {
    65528: ("TOLCPU_0", "Tolmar CPU Module", LC),
    65529: ("CPU____0", "CPU Module", LC),
    65530: ("SYS____0", "System Module", SA),
    65531: ("HW_____0", "Hardware Module", PA),
}
# Compilable modules: the IDs of the compilable-module class with the module's GUI twin, less the system modules.
COMPILABLE_IDS = [i for i in ids_of("ZDSPCompilableComponent", gui=500000) if i not in SYSTEM_MODULES]
IO_MODULES = [
    (3, "AIN____0", "Audio Input", LA, True), (4, "AOUT___0", "Audio Output", LA, False),
    (116, "TAIN___0", "Tolmar Audio Input", LA, True), (117, "TAOUT__0", "Tolmar Audio Output", LA, False),
    (73, "LIN____0", "Logic Input", LL, True), (74, "LOUT___0", "Logic Output", LL, False),
    (118, "TLIN___0", "Tolmar Logic Input", LL, True), (119, "TLOUT__0", "Tolmar Logic Output", LL, False),
    (121, "TTRIG__0", "Tolmar Action Trigger", LL, False),
    (122, "TCIN___0", "Tolmar Control Input", LC, True), (123, "TCOUT__0", "Tolmar Control Output", LC, False),
    (63, "NIN____0", "Network Audio Input", LA, True), (64, "NOUT___0", "Network Audio Output", LA, False),
]
PHYSICAL = {LA: PA, LL: PL, LC: PC}
# The Tolmar I/O modules whose device side is wired to the option cards' channels.
CARD_WIRED_IO_MODULES = (116, 117, 118, 119, 121, 122, 123)
CARD_MODULES = [
    (65505, "RLYOUT_0", "Relay Output Card", False), (65506, "SEROUT_0", "Serial Output Card", False),
    (65507, "SERIN__0", "Serial Input Card", True),
    (65508, "NCVOUT_0", "Network Control Output Card", False), (65509, "NCVIN__0", "Network Control Input Card", True),
    (65510, "NLOUT__0", "Network Logic Output Card", False), (65511, "NLIN___0", "Network Logic Input Card", True),
    (65512, "USBOUT_0", "USB Audio Output Card", False), (65513, "USBIN__0", "USB Audio Input Card", True),
    (65514, "AESOUT_0", "AES/EBU Output Card", False), (65515, "AESIN__0", "AES/EBU Input Card", True),
    (65520, "TRGOUT_0", "Logic Trigger Output Card", False),
    (65521, "CTLIN__0", "Control Input Card", True),
    (65522, "LOGOUT_0", "Logic Output Card", False), (65523, "LOGIN__0", "Logic Input Card", True),
    (65524, "DANOUT_0", "Dante Output Card", False), (65525, "DANIN__0", "Dante Input Card", True),
    (65526, "ANAOUT_0", "Analog Output Card", False), (65527, "ANAIN__0", "Analog Input Card", True),
]

# Physical point type of each card's channels; the audio and Dante cards take physical audio.
CARD_POINT_TYPES = {65505: PL, 65510: PL, 65511: PL, 65520: PL, 65522: PL, 65523: PL,
                    65506: PC, 65507: PC, 65508: PC, 65509: PC, 65521: PC}

# Every compilable module: (definition ID, kind (a KINDS name base), variant (the number ending its name)).
# Saved projects name modules by this ID, so a row never changes and an ID is never given out twice: a new
# module appends a row with a new ID (tools/definitions/README.md).
MODULE_IDS = [
    (1, "GAIN", 0), (2, "MUTE", 0), (5, "POLAR", 0), (6, "MIXER", 0), (7, "SUMMER", 0),
    (8, "SPLIT", 0), (9, "ROUTER", 0), (10, "SELECT", 0), (11, "PEQ", 0), (12, "GEQ", 0),
    (13, "HPF24", 0), (14, "LPF24", 0), (15, "HSF", 0), (16, "NOTCH", 0), (17, "APF2", 0),
    (18, "XOVER2", 0), (19, "XOVER3", 0), (20, "XOVER4", 0), (21, "DELAY", 0), (22, "COMP", 0),
    (23, "LIMIT", 0), (24, "GATE", 0), (25, "EXPAND", 0), (26, "AGC", 0), (27, "DUCKER", 0),
    (28, "AFS", 0), (29, "SIGGEN", 0), (30, "METER", 0), (31, "PKMETR", 0), (32, "LOGIC", 0),
    (33, "LOGSRC", 0), (34, "CTLSCL", 0), (35, "LOUD", 0), (36, "WIDTH", 0), (39, "PRIOR", 0),
    (41, "PLAYER", 0), (42, "LSF", 0), (51, "APF1", 0), (53, "APF2SP", 0), (54, "HPF48", 0),
    (55, "LPF48", 0), (56, "AGEQ", 0), (57, "LSMGT", 0), (58, "VOICEM", 0), (59, "GAIN", 1),
    (60, "MUTE", 1), (62, "POLAR", 1), (65, "FIR", 0), (66, "CUSTFIR", 0), (68, "MIXER", 1),
    (70, "SUMMER", 1), (71, "SPLIT", 1), (75, "ROUTER", 1), (76, "SELECT", 1), (77, "PEQ", 1),
    (79, "GEQ", 1), (86, "HPF24", 1), (87, "LPF24", 1), (89, "HSF", 1), (92, "NOTCH", 1),
    (93, "APF2", 1), (94, "XOVER2", 1), (95, "XOVER3", 1), (96, "XOVER4", 1), (97, "DELAY", 1),
    (99, "COMP", 1), (100, "LIMIT", 1), (103, "GATE", 1), (104, "EXPAND", 1), (105, "AGC", 1),
    (107, "DUCKER", 1), (108, "AFS", 1), (109, "SIGGEN", 1), (110, "METER", 1), (111, "PKMETR", 1),
    (112, "LOGIC", 1), (113, "LOGSRC", 1), (114, "CTLSCL", 1), (120, "LOUD", 1), (124, "WIDTH", 1),
    (125, "ROOMCB", 0), (144, "PRIOR", 1), (149, "PLAYER", 1), (150, "LSF", 1), (151, "AEC", 0),
    (157, "APF1", 1), (512, "APF2SP", 1), (513, "HPF48", 1), (514, "LPF48", 1), (515, "AGEQ", 1),
    (516, "LSMGT", 1), (517, "VOICEM", 1), (518, "GAIN", 2), (519, "MUTE", 2), (520, "POLAR", 2),
    (521, "MIXER", 2), (522, "SUMMER", 2), (523, "SPLIT", 2), (525, "ROUTER", 2), (526, "SELECT", 2),
    (527, "PEQ", 2), (528, "GEQ", 2), (529, "HPF24", 2), (530, "LPF24", 2), (531, "HSF", 2),
    (532, "NOTCH", 2), (533, "APF2", 2), (534, "XOVER2", 2), (535, "XOVER3", 2), (1001, "XOVER4", 2),
    (1002, "DELAY", 2), (1003, "COMP", 2), (1004, "LIMIT", 2), (1005, "GATE", 2), (1006, "EXPAND", 2),
    (65498, "AGC", 2), (65499, "DUCKER", 2), (65500, "AFS", 2), (65501, "SIGGEN", 2), (65502, "METER", 2),
    (65503, "PKMETR", 2), (65504, "LOGIC", 2), (65516, "LOGSRC", 2), (65518, "CTLSCL", 2), (65519, "LOUD", 2),
    (65600, "WIDTH", 2), (65601, "PRIOR", 2), (65602, "PLAYER", 2), (65603, "LSF", 2),
]


def compilable_modules():
    """(definition ID, kind index, variant) of every compilable module, in MODULE_IDS order."""
    by_base = {kind[0]: i for i, kind in enumerate(KINDS)}
    offered = set(COMPILABLE_IDS)
    out, names = [], set()
    for def_id, base, variant in MODULE_IDS:
        if def_id not in offered:
            raise ValueError("module ID %d is not a compilable-module ID of the object ID table" % def_id)
        if (base, variant) in names:
            raise ValueError("two modules named %s" % module_name(base, variant))
        names.add((base, variant))
        out.append((def_id, by_base[base], variant))
    return out


def dsp_definitions():
    out = []
    for k, (def_id, kind_index, variant) in enumerate(compilable_modules()):
        base, desc, cat2, io_kind, params, flags, costs = KINDS[kind_index]
        name = module_name(base, variant)
        if variant != 0 and flags.get("defined"):
            # Only the first module of a kind carries defined parameter values.
            flags = dict(flags, defined=False)
        out.append(_module(def_id, name, desc if variant == 0 else "%s %d" % (desc, variant + 1), "DSP_MODULES", cat2,
                           io_kind, params(), flags, 100 + k, costs))
    for def_id, (name, desc, t) in sorted(SYSTEM_MODULES.items()):
        e = _module(def_id, name, desc, "HIDDEN", "SYSTEM", "none", [], {"hidden": True, "physical": True, "no_preset": True},
                    10 + def_id - 65528, SYSTEM_COST)
        e.add(io_element({(1, t, IN): 1, (2, t, OUT): 1}, {}, {"IN_1_TO_64": True, "OUT_1_TO_64": True}))
        if t == LC:
            # The project preset recall that panel preset buttons address (module type 7, parameter 0).
            e.add(Param("Preset Recall", lo=0, hi=199, default=0, modtype=7, policy="MODULE",
                        extra={"NO_PRESET": True}).element("DSP_PARAMETER", 0))
        out.append(e)
    for order, (def_id, name, desc, t, source) in enumerate(IO_MODULES):
        flags = {"physical": True, "source": source, "output": not source, "network": def_id in (63, 64), "no_preset": True}
        e = _module(def_id, name, desc, "DSP_IO", "IO", "none", [], flags, 20 + order, IO_COST)
        # Group 1 repeats per channel: the design side is the local point; on the Tolmar modules wired
        # to option cards the device side is a physical point.
        carded = def_id in CARD_WIRED_IO_MODULES
        if source:
            dims = {(1, PHYSICAL[t], IN): 1, (1, t, OUT): 1} if carded else {(1, t, OUT): 1}
        else:
            dims = {(1, t, IN): 1, (1, PHYSICAL[t], OUT): 1} if carded else {(1, t, IN): 1}
        e.add(io_element(dims, {}, {"IN_1_TO_64": True, "OUT_1_TO_64": True}))
        out.append(e)
    for order, def_id in enumerate((137, 138)):
        source = def_id == 137
        e = _module(def_id, "USBCIN_0" if source else "USBCOUT0",
                    "USB Control %s" % ("Input" if source else "Output"), "DSP_IO", "IO", "none",
                    [Param("USB Control", lo=0, hi=1, strs=ON_OFF, extra={"USB_CTL_PARAM": True})],
                    {"physical": True, "source": source, "output": not source}, 40 + order, USB_CONTROL_COST)
        e.add(io_element({(2 if source else 1, LC, OUT if source else IN): 1}, {}, {"OUT_1_TO_64" if source else "IN_1_TO_64": True}))
        out.append(e)
    fb = _module(64000, "FB_____0", "Feedback", "DSP_MODULES", "ROUTING", "none", [], {"source": True, "output": True}, 50, FEEDBACK_COST)
    # One input and one output a channel, 1 to 16 channels; one in a design; not on Varnello processors.
    fb.set("LIMITED_OBJ", True)
    fb.set("TOTAL_LIMIT", 1)
    fb.set("EXCLUDED_PROCESSOR", "".join("(%s)" % p for p in VARNELLO_PROCESSORS))
    fb.add(io_element({(1, LA, IN): 1, (1, LA, OUT): 1}, {}, dict(("IN_%d" % k, True) for k in range(1, 17))))
    out.append(fb)
    for order, (def_id, name, desc, source) in enumerate(CARD_MODULES):
        params = []
        if def_id in (65527,):
            params = [gain("Input Gain", 0, 600), Param("Phantom Power", lo=0, hi=1, strs=ON_OFF, extra={"MIC_PRE_PARAM": True})]
        elif def_id in (65522, 65505):
            params = [Param("Output State", lo=0, hi=1, strs=ON_OFF, extra={"HW_LOGIC_OUT_PARAM": True})]
        e = _module(def_id, name, desc, "HIDDEN", "CARD", "none", params,
                    {"hidden": True, "physical": True, "source": source, "output": not source}, 60 + order, CARD_COST)
        # One physical point a channel, repeated per input group (the card's points per card):
        # an input card's channels feed the schematic, so they are output points.
        e.add(io_element({(1, CARD_POINT_TYPES.get(def_id, PA), OUT if source else IN): 1}, {}, {"IN_1_TO_64": True}))
        out.append(e)
    trig = _module(65517, "ACTTRG_0", "Action Trigger", "DSP_MODULES", "LOGIC", "none",
                   [Param("Action", lo=0, hi=3, strs=["None", "Recall Preset", "Mute", "Unmute"]), Param("Preset", lo=0, hi=199)],
                   {}, 90, TRIGGER_COST)
    trig.add(io_element({(1, LL, IN): 1}, {}, {"IN_1_TO_64": True}))
    out.append(trig)
    out.sort(key=lambda e: int(dict(e.attrs)["ID"]))
    return out


AW_MODULES = [
    (2057, "AWScaler", "0xBEEF0801", "Audio Weaver Scaler", [gain("gain")]),
    (2067, "AWBiquad", "0xBEEF0813", "Audio Weaver Biquad", [Param("b0", lo=-100000, hi=100000, default=10000, precision=4), Param("a1", lo=-100000, hi=100000, precision=4)]),
    (2068, "AWDelay", "0xBEEF0814", "Audio Weaver Delay", [Param("currentDelay", lo=0, hi=48000, default=0)]),
    (2076, "AWMeter", "0xBEEF081C", "Audio Weaver Meter", [Param("value", lo=-1200, hi=200, default=-1200, precision=1, unit="dB")]),
    (2155, "AWMixer", "0xBEEF086B", "Audio Weaver Mixer", [gain("gain"), mute("mute")]),
]


def aw_definitions():
    out = []
    for k, (def_id, name, class_id, desc, params) in enumerate(AW_MODULES):
        e = Element("DEFINITION", [("ID", def_id), ("NAME", name), ("DESC", desc), ("CAT1", "DSP_CONCEPT"),
                                   ("MANUFACTURER", "Zorvan"), ("IMAGE", "ModuleAW"), ("DRAG_CUR", "DragModule"),
                                   ("DRAG_TYPE", "DSP_MODULE"), ("DISPLAY_ORDER", 900 + k), ("CLASS_ID", class_id),
                                   ("SUPPORTED_PROCESSOR", "(RARUZOVIRU_DSPC)(RARUZOVIRU_ZR)(RARUZOVIRU_DSPC_S)")])
        e.add(io_element({(1, LA, IN): 1, (1, LA, OUT): 1}, {}, {"IN_1_TO_64": True}))
        for pid, p in enumerate(params, start=1):
            e.add(p.element("AW_DSP_PARAMETER", pid))
        out.append(e)
    return out




# Modules with defined parameter values: name -> (input group count, output group count, aux count,
# parameter values by parameter name: a function of (channel, aux) or None for the definition's default).
DEFINED_PARAMETERS = {
    "VOICEM_0": (1, 0, 8, {"Voice Priority": lambda channel, aux: aux + 1}),
}
POLICY_KEYS = {
    "MODULE": lambda channels, auxes: [(255, 0)],
    "CHANNEL": lambda channels, auxes: [(c, 0) for c in range(channels)],
    "AUX": lambda channels, auxes: [(255, a) for a in range(auxes)],
    "AUX_CHNL0": lambda channels, auxes: [(0, a) for a in range(auxes)],
    "CHANNEL_AUX": lambda channels, auxes: [(c, a) for c in range(channels) for a in range(auxes)],
}


def parameter_resources():
    """The defined parameter values of a module: the module settings file form, one DSP_PARAMETER holding
    the current values as the PRESET with ID 1000, one DSP_V per value a placed module of that shape has."""
    out = {}
    by_name = {}
    for def_id, kind_index, variant in compilable_modules():
        by_name[module_name(KINDS[kind_index][0], variant)] = KINDS[kind_index][4]
    for name, (num_in, num_out, num_aux, values) in sorted(DEFINED_PARAMETERS.items()):
        channels = num_in if num_in >= 2 else 1
        auxes = num_out if num_out >= 1 else (num_aux if num_aux >= 2 else 1)
        lines = ['<?xml version="1.0" encoding="utf-8"?>',
                 "<!--",
                 "Defined parameter values of the DSP module %s." % name,
                 "This file is written by tools/definitions/generate.py; edit the generator, not this file.",
                 "-->",
                 "<ZORVAN>",
                 '<ZORVAN_HEADER XML_TYPE="12" XML_MOD_TIME="%s"/>' % "12/13/2026 9:00:00 AM",
                 '<DSP_PARAMETER  DSP_DEF_NAME="%s" NUM_IN_GROUP="%d" NUM_OUT_GROUP="%d" NUM_AUX="%d">'
                 % (name, num_in, num_out, num_aux),
                 '<PRESET DEF_ID="230000" ID="1000">']
        for pid, p in parameter_numbers(by_name[name]()):
            for channel, aux in POLICY_KEYS.get(p.policy, lambda c, a: [])(channels, auxes):
                value = values.get(p.name)
                v = value(channel, aux) if value else p.default
                assert p.vt != 0 or p.lo <= v <= p.hi, (name, p.name, v)
                vt = "" if p.vt == 0 else ' VT="%d"' % p.vt
                lines.append('<DSP_V MT="%d" C="%d" A="%d" P="%d"%s V="%s"/>' % (p.modtype, channel, aux, pid, vt, v))
        lines += ["</PRESET>", "</DSP_PARAMETER>", "</ZORVAN>", ""]
        out[name + "_Param.xml"] = "\n".join(lines)
    return out
