"""Control-logic blocks (800000-800800): points and CTL_PARAMETER children.

Point types: 17 logic, 18 numeric, 19 byte string. Point groups: 0 fixed points, 1 repeated per input
channel, 2 repeated per output channel. Parameter MODTYPE: 9 values reported at run time, 0 settings,
5 stored values. DUPLICATE_POLICY: MODULE for a per-block parameter (channel 255), CHANNEL for one that
exists per channel or per input.
"""

from xmlgen import Element, io_element

L, N, B = 17, 18, 19
IN, OUT = 0, 1

MODULE, CHANNEL = "MODULE", "CHANNEL"
OPERATORS = ["Equal", "Not Equal", "Great Than", "Great Than or Equal", "Less Than", "Less Than or Equal"]
SWAP = ["Do Not Swap", "Swap byte Order"]


def P(pid, name, vt, modtype, policy, default=None, rng=None, strs=None, unit=None, precision=None, no_preset=True,
      unset_default=False):
    """One CTL_PARAMETER. vt: 0 integer, 1 boolean, 2 double, 3 text, 4 byte string.
    rng: (min, max, step); booleans get 0..1 step 1 and default 0 unless given."""
    if vt == 1:
        rng = rng or (0, 1, 1)
        default = 0 if default is None else default
    if vt == 2 and default is None and rng is None and modtype == 9:
        default = "0.0"
    if vt == 4 and default is None:
        default = ""
    attrs = [("ID", pid), ("NAME", name), ("VT", vt)]
    if rng is not None:
        lo, hi, step = rng
        assert step > 0 and (hi - lo) % step == 0, name
        if vt in (0, 1) and default is not None and not unset_default:
            assert lo <= int(default) <= hi, name
        attrs += [("D_MIN", lo), ("D_MAX", hi), ("D_STEP", step)]
    if default is not None:
        attrs.append(("DEFAULT", default))
    if unit:
        attrs.append(("UNIT", unit))
    if precision:
        attrs.append(("PRECISION", precision))
    attrs.append(("MODTYPE", modtype))
    if strs:
        attrs.append(("MAP_STR", True))
        attrs += [("STR_%d" % (k + (rng[0] if rng else 0)), text) for k, text in enumerate(strs)]
    attrs.append(("DUPLICATE_POLICY", policy))
    if no_preset:
        attrs.append(("NO_PRESET", True))
    return Element("CTL_PARAMETER", attrs)


def ms(pid, name, lo, hi, step=200, default=200, policy=MODULE):
    """A time setting in milliseconds."""
    return P(pid, name, 0, 0, policy, default, (lo, hi, step), unit="ms")


def block(def_id, name, desc, cat1, order, points, counts=None, params=(), flags=()):
    """points: list of (group, type, direction, count, labels)."""
    e = Element("DEFINITION", [("ID", def_id), ("NAME", name), ("DESC", desc), ("CAT1", cat1),
                               ("MANUFACTURER", "Zorvan"), ("IMAGE", "CTL" + name), ("DRAG_CUR", "DragModule"),
                               ("DRAG_TYPE", "CTL_MODULE"), ("DISPLAY_ORDER", order)])
    for flag in flags:
        e.set(flag, True)
    dims = {(g, t, d): n for g, t, d, n, _ in points}
    labels = {(g, t, d): l for g, t, d, _, l in points if l}
    e.add(io_element(dims, labels, counts or {}))
    for p in params:
        e.add(p)
    return e


def channels(t_in, t_out, count_attr="IN_1_TO_64"):
    """One unlabelled input and output per channel in group 1."""
    points = []
    if t_in:
        points.append((1, t_in, IN, 1, None))
    if t_out:
        points.append((1, t_out, OUT, 1, None))
    return points, {count_attr: True}


def value_name(t, which):
    if t == L:
        return "%s State" % which
    if t == N:
        return "%s Value" % which
    return "Input Byte Stream" if which == "In" else "Output Byte Stream"


VT = {L: 1, N: 2, B: 4}
CAT = {L: "CTL_LOGICS", N: "CTL_NUMERICS", B: "CTL_BINARYS"}

LUA_DEFAULT_SCRIPT = """-- Inputs arrive in the table passed to the script: 1_Logic, 2_Numeric and 3_Binary.
-- Return the output table (same keys) and a debug message.
local inputs = ...
local outputs = {}
local debugMessage = ""
LogicValue = inputs["1_Logic"]
NumericValue = inputs["2_Numeric"]
BinaryValue = inputs["3_Binary"]
outputs["1_Logic"] = LogicValue
outputs["2_Numeric"] = NumericValue
outputs["3_Binary"] = BinaryValue
return outputs, debugMessage
"""


def ctl_definitions():
    out = []
    # Input/output blocks: one input "Control" and one output "Read" of one kind; value parameter 0.
    for def_id, name, desc, t, value, order in ((800000, "LIN____C", "Logic Input/Output", L, "State", 100),
                                                (800001, "NIN____C", "Numeric Input/Output", N, "Numeric Value", 101),
                                                (800006, "BIN____C", "Binary Input/Output", B, "Byte Stream", 102)):
        out.append(block(def_id, name, desc, "CTL_IO", order,
                         [(0, t, IN, 1, ["Control"]), (0, t, OUT, 1, ["Read"])], {"IN_1": True, "OUT_1": True},
                         [P(0, value, VT[t], 9, MODULE)]))
    # Network blocks.
    out.append(block(800002, "BTCPIN_C", "TCP Server (Binary Input)", "CTL_NETWORKIO", 104,
                     [(1, B, IN, 1, ["Tx"]), (1, B, OUT, 1, ["Rx"])], {"IN_1": True},
                     [P(0, "Tx Byte Stream Value", 4, 9, MODULE), P(1, "Rx Byte Stream Value", 4, 9, MODULE),
                      P(2, "TCP Port", 0, 0, MODULE, 0, (1024, 49151, 1), unset_default=True),
                      P(3, "Tx Dest.", 0, 0, MODULE, 0, (0, 1, 1), ["To all connected client", "To last received client"]),
                      P(4, "Connection Timeout", 0, 0, MODULE, 0, (0, 3, 1), ["10 sec", "1 min", "5 min", "Never"])]))
    out.append(block(800003, "BUDPIN_C", "UDP Server (Binary Input)", "CTL_NETWORKIO", 124,
                     [(1, B, OUT, 1, None)], {"OUT_1": True},
                     [P(0, "Byte Stream Value", 4, 9, MODULE), P(1, "UDP Port", 2, 0, MODULE)]))
    out.append(block(800007, "BUDPIO_C", "UDP Server + Client (Input/Output)", "CTL_NETWORKIO", 125,
                     [(1, B, IN, 1, ["Tx"]), (1, B, OUT, 1, ["Rx"])], {"IN_1": True},
                     [P(0, "Tx Byte Stream Value", 4, 9, MODULE), P(1, "Rx Byte Stream Value", 4, 9, MODULE),
                      P(2, "Remote IP Address", 3, 0, MODULE, ""), P(3, "UDP Remote Port", 2, 0, MODULE),
                      P(4, "UDP Local/Server Port", 2, 0, MODULE)]))
    out.append(block(800004, "BTCPOUTC", "TCP Client Connection (Input/Output)", "CTL_NETWORKIO", 105,
                     [(0, B, IN, 1, ["Tx"]), (0, B, OUT, 1, ["Rx"]), (1, L, OUT, 2, ["Connecting", "Connected"])],
                     {"IN_1": True},
                     [P(0, "Tx Stream Value", 4, 9, MODULE), P(1, "Rx Stream Value", 4, 9, MODULE),
                      P(2, "Connecting", 1, 9, MODULE), P(3, "Connected", 1, 9, MODULE),
                      P(4, "IP Address", 3, 0, MODULE, ""), P(5, "TCP Port", 2, 0, MODULE),
                      P(6, "Keep Connected", 1, 0, MODULE, 1, strs=["Disconnect when idle", "Keep Connected"])]))
    out.append(block(800005, "BUDPOUTC", "UDP Client (Binary Output)", "CTL_NETWORKIO", 126,
                     [(1, B, IN, 1, None)], {"IN_1": True},
                     [P(0, "Byte Stream Value", 4, 9, MODULE), P(1, "IP Address", 3, 0, MODULE, ""),
                      P(2, "UDP Remote Port", 2, 0, MODULE), P(3, "UDP Local Port", 2, 0, MODULE)]))
    # Logic gates and the flip-flop.
    for def_id, name, desc, order in ((800100, "AND____C", "Logic AND", 1000), (800101, "OR_____C", "Logic OR", 1001),
                                      (800103, "XOR____C", "Logic Exclusive OR", 1003)):
        out.append(block(def_id, name, desc, "CTL_LOGICS", order, [(1, L, IN, 1, None), (2, L, OUT, 1, None)],
                         {"IN_2_TO_64": True, "OUT_1": True},
                         [P(0, "In State", 1, 9, CHANNEL), P(1, "Out State", 1, 9, MODULE)]))
    points, counts = channels(L, L)
    out.append(block(800102, "NOT____C", "Logic NOT", "CTL_LOGICS", 1002, points, counts,
                     [P(0, "In State", 1, 9, CHANNEL), P(1, "Out State", 1, 9, CHANNEL)]))
    out.append(block(800108, "LFLIPF_C", "Logic SR-FlipFlop (Persistent)", "CTL_LOGICS", 1008,
                     [(0, L, IN, 3, ["Set", "Reset", "Trigger"]), (0, L, OUT, 1, None)], {"IN_3": True, "OUT_1": True},
                     [P(0, "Set State", 1, 9, MODULE), P(1, "Reset State", 1, 9, MODULE), P(2, "Trigger State", 1, 9, MODULE),
                      P(4, "State", 1, 5, MODULE)]))
    # Timer, trigger queue, flicker filter.
    out.append(block(800105, "LTIMER_C", "Logic Timer", "CTL_LOGICS", 1005, [(0, L, OUT, 1, ["Timer Out"])], {"OUT_1": True},
                     [P(0, "Out State", 1, 9, MODULE), P(1, "Start Timer", 1, 0, MODULE),
                      ms(2, "Trigger Time", 200, 600000)], flags=("IS_SIGNAL_SOURCE",)))
    out.append(block(800106, "LTRIG__C", "Logic Trigger Queue", "CTL_LOGICS", 1006, [(1, L, IN, 1, None), (2, L, OUT, 1, None)],
                     {"IN_1_TO_64": True, "OUT_1": True},
                     [P(0, "In State", 1, 9, CHANNEL), P(1, "Out State", 1, 9, MODULE), ms(2, "Pulse Width", 200, 60000)]))
    points, counts = channels(L, L)
    out.append(block(800107, "LFLICK_C", "Logic Flickering Filter", "CTL_LOGICS", 1007, points, counts,
                     [P(0, "In State", 1, 9, CHANNEL), P(1, "Out State", 1, 9, CHANNEL),
                      ms(2, "Filter Delay Time (s)", 200, 30000)]))
    # Delays.
    for def_id, name, desc, t, order in ((800104, "LDELAY_C", "Logic Delay", L, 1004),
                                         (800303, "NDELAY_C", "Numeric Value Delay", N, 1303),
                                         (800404, "BDELAY_C", "Binary Data Delay", B, 1405)):
        points, counts = channels(t, t)
        params = [P(0, value_name(t, "In"), VT[t], 9, CHANNEL), P(1, value_name(t, "Out"), VT[t], 9, CHANNEL)]
        if t == L:
            params += [ms(2, "On Time", 200, 600000), ms(3, "Off Time", 200, 600000)]
        else:
            params.append(ms(2, "Delay", 200, 600000))
        out.append(block(def_id, name, desc, CAT[t], order, points, counts, params))
    # Holders and queues.
    for def_id, name, desc, t, order in ((800311, "NBUFFERC", "Numeric Value Holder", N, 1311),
                                         (800405, "BBUFFERC", "Binary Data Holder", B, 1406)):
        out.append(block(def_id, name, desc, CAT[t], order,
                         [(0, L, IN, 1, ["Enable Output"]), (1, t, IN, 1, None), (1, t, OUT, 1, None)], {"IN_2_TO_64": True},
                         [P(0, "Enable State", 1, 9, MODULE), P(1, value_name(t, "In"), VT[t], 9, CHANNEL),
                          P(2, value_name(t, "Out"), VT[t], 9, CHANNEL),
                          P(3, "Trigger Mode", 1, 0, MODULE, strs=["Rising Edge Trigger", "Level Trigger"])]))
    for def_id, name, desc, t, order in ((800314, "NQUEUE_C", "Numeric Value Queue", N, 1312),
                                         (800409, "BQUEUE_C", "Binary Data Queue", B, 1407)):
        out.append(block(def_id, name, desc, CAT[t], order, [(1, t, IN, 1, ["Input"]), (0, t, OUT, 1, ["Output"])],
                         {"IN_1_TO_64": True},
                         [P(0, value_name(t, "In"), VT[t], 9, CHANNEL), P(1, value_name(t, "Out"), VT[t], 9, MODULE)]))
    # Numeric constant, range conversion, condition.
    out.append(block(800300, "NCONST_C", "Numeric Constant", "CTL_NUMERICS", 1300, [(1, N, OUT, 1, None)], {"OUT_1_TO_64": True},
                     [P(0, "Numeric Constant Value", 2, 9, CHANNEL, "0.0")], flags=("IS_SIGNAL_SOURCE",)))
    points, counts = channels(N, N)
    out.append(block(800301, "NRCONV_C", "Numeric Value Range Convertor", "CTL_NUMERICS", 1301, points, counts,
                     [P(0, "In Value", 2, 9, CHANNEL, "0.0"), P(1, "Out Value", 2, 9, CHANNEL, "0.0"),
                      P(2, "Input Range High Value", 2, 0, MODULE), P(3, "Input Range Low Value", 2, 0, MODULE),
                      P(4, "Output Range High Value", 2, 0, MODULE), P(5, "Output Range Low Value", 2, 0, MODULE)]))
    out.append(block(800302, "NIF____C", "Numeric Value If Statement", "CTL_NUMERICS", 1302,
                     [(0, N, IN, 1, ["In Value"]), (0, N, OUT, 1, ["Condition #"]), (2, L, OUT, 1, None)], {"OUT_1_TO_64": True},
                     [P(0, "In Value", 2, 9, MODULE, "0.0"), P(1, "Matched Condition #", 2, 9, MODULE, "0.0"),
                      P(2, "Out State", 1, 9, CHANNEL), P(3, "Operator", 0, 0, CHANNEL, 0, (0, 5, 1), OPERATORS),
                      P(4, "Constant Value", 2, 0, CHANNEL, "0.0")]))
    # Arithmetic and counter.
    for def_id, name, desc, order in ((800304, "NADD___C", "Numeric Value Add", 1304),
                                      (800306, "NMULT__C", "Numeric Value Multiply", 1306)):
        out.append(block(def_id, name, desc, "CTL_NUMERICS", order, [(1, N, IN, 1, ["Value"]), (0, N, OUT, 1, ["Result"])],
                         {"IN_1_TO_64": True},
                         [P(0, "Value", 2, 9, CHANNEL, "0.0"), P(1, "Result", 2, 9, MODULE, "0.0")]))
    out.append(block(800305, "NSUB___C", "Numeric Value Subtract", "CTL_NUMERICS", 1305,
                     [(0, N, IN, 1, ["Value"]), (1, N, IN, 1, ["Subtract"]), (0, N, OUT, 1, ["Result"])], {"IN_1_TO_64": True},
                     [P(0, "Value", 2, 9, MODULE, "0.0"), P(1, "Subtract", 2, 9, CHANNEL, "0.0"),
                      P(2, "Result", 2, 9, MODULE, "0.0")]))
    out.append(block(800307, "NDIV___C", "Numeric Value Division", "CTL_NUMERICS", 1307,
                     [(0, N, IN, 1, ["Dividend"]), (1, N, IN, 1, ["Divisor"]), (0, N, OUT, 2, ["Result", "Remainder"])],
                     {"IN_1_TO_64": True},
                     [P(0, "Dividend", 2, 9, MODULE, "0.0"), P(1, "Divisor", 2, 9, CHANNEL, "0.0"),
                      P(2, "Result", 2, 9, MODULE, "0.0"), P(3, "Remainder", 2, 9, MODULE, "0.0")]))
    out.append(block(800309, "NINC___C", "Numeric Value Increment / Decrement", "CTL_NUMERICS", 1309,
                     [(0, L, IN, 3, ["Reset", "Inc", "Dec"]), (0, N, OUT, 1, ["Output"])], {"IN_1": True},
                     [P(0, "Reset Value State", 1, 9, MODULE), P(1, "Increment State", 1, 9, MODULE),
                      P(2, "Decrement State", 1, 9, MODULE), P(3, "Result", 2, 9, MODULE, "0.0"),
                      P(4, "Inc Step", 2, 0, MODULE, "0.0"), P(5, "Lower Limit", 2, 0, MODULE, "0.0"),
                      P(6, "Upper Limit", 2, 0, MODULE, "0.0"), P(7, "Init Value", 2, 0, MODULE, "0.0")]))
    # Selectors.
    for def_id, name, desc, t, order in ((800312, "NINSEL_C", "Numeric Value Input Selector", N, 1313),
                                         (800406, "BINSEL_C", "Binary Data Input Selector", B, 1408)):
        out.append(block(def_id, name, desc, CAT[t], order,
                         [(0, N, IN, 1, ["Select Input"]), (1, t, IN, 1, None), (0, t, OUT, 1, ["Output"])], {"IN_2_TO_64": True},
                         [P(0, "Select Input", 2, 9, MODULE, "0.0"), P(1, value_name(t, "In"), VT[t], 9, CHANNEL),
                          P(2, value_name(t, "Out"), VT[t], 9, MODULE)]))
    for def_id, name, desc, t, order in ((800313, "NOUTSELC", "Numeric Value Output Selector", N, 1314),
                                         (800407, "BOUTSELC", "Binary Data Output Selector", B, 1409)):
        # Both inputs of the numeric block are numeric: one point entry of two, or the second would replace the first.
        inputs = ([(0, N, IN, 2, ["Select Output", "Input"])] if t == N
                  else [(0, N, IN, 1, ["Select Output"]), (0, t, IN, 1, ["Input"])])
        out.append(block(def_id, name, desc, CAT[t], order,
                         inputs + [(2, t, OUT, 1, None)], {"OUT_1_TO_64": True},
                         [P(0, "Select Input", 2, 9, MODULE, "0.0"), P(1, value_name(t, "In"), VT[t], 9, MODULE),
                          P(2, value_name(t, "Out"), VT[t], 9, CHANNEL)]))
    # Byte-string blocks.
    out.append(block(800400, "BCONST_C", "Binary Data Constant", "CTL_BINARYS", 1400, [(2, B, OUT, 1, None)], {"OUT_1_TO_64": True},
                     [P(0, "Byte Constant Value", 4, 9, CHANNEL)], flags=("IS_SIGNAL_SOURCE",)))
    extract_io = [(0, B, IN, 1, None), (2, B, OUT, 1, None)]
    out.append(block(800401, "BEXTRA_C", "Binary Data Extractor (Fixed Length)", "CTL_BINARYS", 1401, extract_io,
                     {"OUT_1_TO_64": True},
                     [P(0, "Input Byte Stream", 4, 9, MODULE), P(1, "Output Byte Stream", 4, 9, CHANNEL),
                      P(2, "From Byte", 0, 0, CHANNEL, 0, (0, 1024, 1)), P(3, "To Byte", 0, 0, CHANNEL, 0, (0, 1024, 1))]))
    out.append(block(800408, "BEXVAR_C", "Binary Data Extractor (Variable Length)", "CTL_BINARYS", 1402, extract_io,
                     {"OUT_1_TO_64": True},
                     [P(0, "Input Byte Stream", 4, 9, MODULE), P(1, "Output Byte Stream", 4, 9, CHANNEL),
                      P(2, "Fixed/Variable", 1, 0, CHANNEL, strs=["Fixed Width", "Variable Length"]),
                      P(3, "Data Width", 0, 0, CHANNEL, 1, (1, 100, 1)),
                      P(4, "Terminate Byte", 0, 0, CHANNEL, 0, (0, 255, 1), byte_texts())]))
    out.append(block(800402, "BCOMB__C", "Binary Data Combiner", "CTL_BINARYS", 1403, [(1, B, IN, 1, None), (0, B, OUT, 1, None)],
                     {"IN_1_TO_64": True},
                     [P(0, "Input Byte Stream", 4, 9, CHANNEL), P(1, "Output Byte Stream", 4, 9, MODULE)]))
    out.append(block(800403, "BIF____C", "Binary Data If Statement", "CTL_BINARYS", 1404,
                     [(0, B, IN, 1, ["In Data"]), (0, N, OUT, 1, ["Condition #"]), (2, L, OUT, 1, None)], {"OUT_1_TO_64": True},
                     [P(0, "Input Byte Stream", 4, 9, MODULE), P(1, "Matched Condition #", 2, 9, MODULE, "0.0"),
                      P(2, "Out State", 1, 9, CHANNEL), P(3, "Byte Constant Value", 4, 0, CHANNEL)]))
    # Conversions.
    conversions = [
        (800501, "LTON___C", "Logic to Numeric Value Convertor", 1501, L, N,
         [P(2, "On Numeric Value", 2, 0, MODULE), P(3, "Off Numeric Value", 2, 0, MODULE)]),
        (800502, "LTOB___C", "Logic to Binary Data Convertor", 1502, L, B,
         [P(2, "On Byte Data", 4, 0, MODULE), P(3, "Off Byte Data", 4, 0, MODULE)]),
        (800503, "NTOL___C", "Numeric Value to Logic Convertor", 1505, N, L,
         [P(2, "Operator", 0, 0, MODULE, 0, (0, 5, 1), OPERATORS), P(3, "Constant Value", 2, 0, MODULE, "0.0")]),
        (800506, "BTOL___C", "Binary Data to Logic Convertor", 1509, B, L, [P(2, "Byte Constant Value", 4, 0, MODULE)]),
        (800504, "NTOB___C", "Numeric Value to Binary Data Convertor", 1507, N, B,
         [P(2, "Input Data Type", 0, 0, MODULE, 0, (0, 4, 1),
            ["8bit integer", "16bit integer", "32 bit integer", "32 bit float", "64bit double"]),
          P(3, "Output Swap Byte Order", 0, 0, MODULE, 0, (0, 1, 1), SWAP)]),
        (800505, "NTOBS__C", "Numeric Value to Binary String Convertor", 1508, N, B,
         [P(2, "# of Decimal Points", 0, 0, MODULE, 0, (0, 10, 1)),
          P(3, "Output # of Bytes", 0, 0, MODULE, 0, (0, 20, 1), ["Variable (value width)"] + [str(k) for k in range(1, 21)]),
          P(4, "Left Justification", 1, 0, MODULE, strs=["Right Justify", "Left Justify"])]),
        (800507, "BTON___C", "Binary to Numeric Value Convertor", 1510, B, N,
         [P(2, "Input Swap Byte Order", 0, 0, MODULE, 0, (0, 1, 1), SWAP),
          P(3, "Input Data Type", 0, 0, MODULE, 0, (0, 4, 1),
            ["8bit Integer", "16bit Integer", "32 bitInteger", "32 bit float", "64bit double"])]),
        (800508, "BSTON__C", "Binary String to Numeric Value Convertor", 1511, B, N,
         [P(2, "Input Data Type", 0, 0, MODULE, 0, (0, 4, 1),
            ["8bit Integer", "16bit Integer", "32 bitInteger", "32 bit float", "64bit double"])]),
    ]
    for def_id, name, desc, order, a, b, settings in conversions:
        points, counts = channels(a, b)
        out.append(block(def_id, name, desc, "CTL_CONVERTORS", order, points, counts,
                         [P(0, value_name(a, "In"), VT[a], 9, CHANNEL), P(1, value_name(b, "Out"), VT[b], 9, CHANNEL)] + settings))
    # Feedback and store blocks.
    for def_id, name, desc, order, t, initial in ((800600, "LFB____C", "Logic Data Feedback", 1600, L, "Initial State"),
                                                  (800601, "NFB____C", "Numeric Data Feedback", 1602, N, "Initial Value"),
                                                  (800602, "BFB____C", "Binary Data Feedback", 1604, B, "Byte Initial Value")):
        points, counts = channels(t, t)
        out.append(block(def_id, name, desc, "CTL_FEEDBACK", order, points, counts,
                         [P(0, value_name(t, "In"), VT[t], 9, CHANNEL), P(2, initial, VT[t], 0, CHANNEL, "0.0" if t == N else None)],
                         flags=("IS_SIGNAL_SOURCE", "IS_SIGNAL_OUTPUT")))
    for def_id, name, desc, order, t, stored in ((800603, "LSTORE_C", "Logic Data Persistent Storage", 1601, L, "Stored State"),
                                                 (800604, "NSTORE_C", "Numeric Data Persistent Storage", 1603, N, "Stored Value"),
                                                 (800605, "BSTORE_C", "Binary Data Persistent Storage", 1605, B, "Stored Value")):
        points, counts = channels(t, t)
        out.append(block(def_id, name, desc, "CTL_STORAGE", order, points, counts,
                         [P(0, value_name(t, "In"), VT[t], 9, CHANNEL), P(2, stored, VT[t], 5, CHANNEL, "0.0" if t == N else None)]))
    # User-interface blocks.
    pass_through = ["Input Pass to Output", "Input update UI only"]
    out.append(block(800700, "UIBTN__C", "Toggle ON/OFF Button", "CTL_UI", 1700, [(0, L, IN, 1, None), (0, L, OUT, 1, None)],
                     {"IN_1": True, "OUT_1": True},
                     [P(0, "In State", 1, 9, MODULE, no_preset=False), P(1, "Out State", 1, 9, MODULE, no_preset=False),
                      P(2, "Button Type", 0, 0, MODULE, 0, (0, 1, 1), ["Toggle", "Action"], no_preset=False),
                      P(3, "Current State", 1, 9, MODULE, no_preset=False),
                      P(4, "Pass through", 1, 0, MODULE, strs=pass_through, no_preset=False)]))
    for def_id, name, desc, order in ((800701, "UISLID_C", "Slider", 1701), (800703, "UIRBTN_C", "Radio Button", 1703)):
        out.append(block(def_id, name, desc, "CTL_UI", order, [(0, N, IN, 1, None), (0, N, OUT, 1, None)],
                         {"IN_1": True, "OUT_1": True},
                         [P(0, "In Value", 2, 9, MODULE, "0.0", no_preset=False), P(1, "Out Value", 2, 9, MODULE, "0.0", no_preset=False),
                          P(2, "Range High Value", 2, 0, MODULE, no_preset=False), P(3, "Range Low Value", 2, 0, MODULE, no_preset=False),
                          P(4, "Current Value", 0, 9, MODULE, 0, (0, 1000, 1), unit="%", precision=1, no_preset=False),
                          P(5, "Pass through", 1, 0, MODULE, strs=pass_through, no_preset=False)]))
    out.append(block(800702, "UIMBTN_C", "Momentary ON/OFF Button", "CTL_UI", 1702, [(0, L, OUT, 1, None)], {"OUT_1": True},
                     [P(0, "Out State", 1, 9, MODULE, no_preset=False), P(1, "Current State", 1, 9, MODULE, no_preset=False)]))
    out.append(block(800800, "ULUA___C", "Lua Script", "CTL_SCRIPT", 1800, [], None,
                     [P(0, "Script Body", 3, 0, MODULE, LUA_DEFAULT_SCRIPT), P(1, "Script Error", 1, 9, MODULE),
                      P(2, "Debug Log", 3, 9, MODULE, "")]))
    out.sort(key=lambda e: int(dict(e.attrs)["ID"]))
    assert len(out) == 59, len(out)
    return out


def byte_texts():
    names = {0: "null", 10: "<LF>", 13: "<CR>", 32: " "}
    texts = []
    for k in range(256):
        text = "0x%02x" % k
        if k in names:
            text += " (%s)" % names[k]
        elif 0x21 <= k <= 0x7E:
            text += " (%s)" % chr(k)
        texts.append(text)
    return texts
