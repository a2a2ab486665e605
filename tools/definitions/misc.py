"""System components (blocks of the system view) and generic protocols."""

from xmlgen import Element, io_element
from object_ids import expand

SA, SL, SC, NA, NL, NC, SE, S232, S485, POT, USB = 4, 5, 8, 2, 3, 7, 9, 10, 11, 12, 20
IN, OUT, INOUT = 0, 1, 2


def _audio(n_in, n_out, extra=None, in_label="In", out_label="Out"):
    dims, labels = {}, {}
    if n_in:
        dims[(0, SA, IN)] = n_in
        labels[(0, SA, IN)] = ["%s %d" % (in_label, i + 1) for i in range(n_in)] if n_in > 1 else [in_label]
    if n_out:
        dims[(0, SA, OUT)] = n_out
        labels[(0, SA, OUT)] = ["%s %d" % (out_label, i + 1) for i in range(n_out)] if n_out > 1 else [out_label]
    for key, value in (extra or {}).items():
        dims[key] = value
    return dims, labels


def _counts(n):
    """The input and output channel-group counts 1 to n offered for a block."""
    counts = {"IN_%d" % k: True for k in range(1, n + 1)}
    counts.update({"OUT_%d" % k: True for k in range(1, n + 1)})
    return counts


def _one(name, desc, cat2, image, dims_labels, hidden=False, limit=None):
    return (name, desc, cat2, image, dims_labels, hidden, limit)


NA_DETAIL = {(0, 13, INOUT): 1}
# ID -> (NAME, DESC, category 2, image, (dimensions, labels), hidden, total limit)
FIXED = {
    65532: _one("SYSTEM_USER_DSP_1", "User DSP placeholder 1", "DSP", "DSP_Symbol_png", _audio(8, 8), hidden=True),
    65533: _one("SYSTEM_USER_DSP_2", "User DSP placeholder 2", "DSP", "DSP_Symbol_png", _audio(8, 8), hidden=True),
    65534: _one("SYSTEM_USER_DSP_3", "User DSP placeholder 3", "DSP", "DSP_Symbol_png", _audio(8, 8), hidden=True),
    66000: _one("SYSTEM_GENERIC_DSP", "Generic DSP placeholder", "DSP", "DSP_Symbol_png", _audio(8, 8), hidden=True),
    70000: _one("SYSTEM_GENERIC", "Generic System Component", "GENERIC", "Generic_Symbol_png",
                _audio(2, 2, {(0, SL, IN): 1, (0, SL, OUT): 1, (0, SE, INOUT): 1, (0, S232, INOUT): 1})),
    70001: _one("SYSTEM_SPEAKER", "Speaker", "SPEAKER", "Speaker_Symbol_png", _audio(1, 0)),
    70002: _one("SYSTEM_AMPLIFIER", "Amplifier", "AMPLIFIER", "Amplifier_Symbol_png", _audio(2, 2)),
    70003: _one("SYSTEM_CD", "CD Player", "SOURCE", "CD_Symbol_png", _audio(0, 2, out_label="Out")),
    70004: _one("SYSTEM_MIC", "Mic", "SOURCE", "Mic_Symbol_png", _audio(0, 1)),
    70005: _one("SYSTEM_AUDIO_SOURCE", "Audio Source", "SOURCE", "AudioSource_Symbol_png", _audio(0, 2)),
    70006: _one("SYSTEM_LOGIC_SOURCE", "Logic Source", "LOGIC", "LogicSource_Symbol_png",
                ({(0, SL, OUT): 1}, {(0, SL, OUT): ["Logic Out"]})),
    70007: _one("SYSTEM_LOGIC_DEST", "Logic Element", "LOGIC", "LogicDest_Symbol_png",
                ({(0, SL, IN): 1}, {(0, SL, IN): ["Logic In"]})),
    70008: _one("SYSTEM_AUDIO_GENERIC", "Audio Component", "GENERIC", "AudioGeneric_Symbol_png", _audio(2, 2)),
    70009: _one("SYSTEM_AUDIO_DEST", "Audio Destination", "DESTINATION", "AudioDest_Symbol_png", _audio(2, 0)),
    70012: _one("SYSTEM_PROJECT_DATA", "System Project Data", "PROJECT", "ProjectData_Symbol_png", ({}, {}), limit=1),
    70013: _one("SYSTEM_DANTE_TRANSMITTER", "Dante Virtual Transmitter", "DANTE", "DanteTx_Symbol_png",
                ({(0, NA, OUT): 16}, {(0, NA, OUT): ["Tx %d" % (i + 1) for i in range(16)]})),
    70014: _one("SYSTEM_DANTE_RECEIVER", "Dante Virtual Receiver", "DANTE", "DanteRx_Symbol_png",
                ({(0, NA, IN): 16}, {(0, NA, IN): ["Rx %d" % (i + 1) for i in range(16)]})),
    # One logic input and one logic output per channel group; the user picks both group counts.
    70018: _one("SYSTEM_LOGIC_COMPONENT", "Logic Component", "LOGIC", "LogicComponent_Symbol_png",
                ({(1, SL, IN): 1, (2, SL, OUT): 1}, {(1, SL, IN): ["Logic In"], (2, SL, OUT): ["Logic Out"]},
                 _counts(16))),
    70019: _one("SYSTEM_DANTE_IO_TRANSMITTER", "Dante IO Transmitter", "DANTE", "DanteIOTx_Symbol_png",
                ({(0, SA, IN): 2, (0, NA, OUT): 2, (0, SE, INOUT): 1}, {})),
    70020: _one("SYSTEM_DANTE_IO_RECEIVER", "Dante IO Receiver", "DANTE", "DanteIORx_Symbol_png",
                ({(0, NA, IN): 2, (0, SA, OUT): 2, (0, SE, INOUT): 1}, {})),
    78000: _one("SYSTEM_ETHERNET_SWITCH", "Ethernet Switch", "NETWORK", "EthernetSwitch_Symbol_png",
                ({(0, SE, INOUT): 24}, {(0, SE, INOUT): ["Port %d" % (i + 1) for i in range(24)]})),
}
PARTNER = "Meridian Sound"
# Partner models: amplifiers 75000-75014, loudspeakers 76000-76029, mixers 77000-77004.
PARTNER_GROUPS = [
    (expand("75000-75014"), "PA", "Power Amplifier", "AMPLIFIER", "Amplifier_Symbol_png",
     lambda k: _audio(2 * (1 + k % 4), 2 * (1 + k % 4), {(0, SE, INOUT): 1, (0, SL, IN): 1})),
    (expand("76000-76029"), "LS", "Loudspeaker", "SPEAKER", "Speaker_Symbol_png", lambda k: _audio(1 + k % 2, 0)),
    (expand("77000-77004"), "MX", "Mixer", "MIXER", "Mixer_Symbol_png",
     lambda k: _audio(8 * (1 + k % 2), 4, {(0, SE, INOUT): 1, (0, S232, INOUT): 1})),
]
DRAWING = [(70010, "SYSTEM_LABEL", "Label"), (70011, "SYSTEM_RECTANGLE", "Rectangle"), (70015, "SYSTEM_IMAGE", "Image"),
           (70016, "SYSTEM_LINE", "Line"), (70017, "SYSTEM_ELLIPSE", "Ellipse")]


def _system(def_id, name, desc, cat2, image, dims_labels, order, manufacturer="Generic", model=None, hidden=False, limit=None):
    e = Element("DEFINITION", [("ID", def_id), ("NAME", name), ("DESC", desc), ("HIDDEN", True if hidden else None),
                               ("CAT1", "HIDDEN" if hidden else "SYSTEM_COMPONENTS"), ("CAT2", cat2),
                               ("MANUFACTURER", manufacturer), ("IMAGE", image), ("DRAG_CUR", "DragSystem"),
                               ("DRAG_TYPE", "SYSTEM_COMPONENT"), ("DISPLAY_ORDER", order),
                               ("LIMITED_OBJ", True if limit else None), ("TOTAL_LIMIT", limit)])
    dims, labels = dims_labels[0], dims_labels[1]
    if dims:
        e.add(io_element(dims, labels, dims_labels[2] if len(dims_labels) > 2 else None))
    return e


def system_definitions():
    out = []
    for order, (def_id, (name, desc, cat2, image, dims_labels, hidden, limit)) in enumerate(sorted(FIXED.items())):
        out.append(_system(def_id, name, desc, cat2, image, dims_labels, 7000 + order, hidden=hidden, limit=limit))
    order = 7100
    for ids, prefix, desc, cat2, image, builder in PARTNER_GROUPS:
        for k, def_id in enumerate(ids):
            model = "%s-%d" % (prefix, 100 * (k + 1))
            out.append(_system(def_id, "SYSTEM_%s_%s" % (prefix, 100 * (k + 1)), "%s %s" % (desc, model), cat2, image,
                               builder(k), order, manufacturer=PARTNER))
            order += 1
    for def_id, name, desc in DRAWING:
        out.append(Element("DEFINITION", [("ID", def_id), ("NAME", name), ("DESC", desc), ("CAT1", "DRAWING"),
                                          ("MANUFACTURER", "Zorvan"), ("IMAGE", "Drawing" + desc), ("DRAG_CUR", "DragDrawing"),
                                          ("DRAG_TYPE", "DRAWING"), ("DISPLAY_ORDER", 7500 + def_id % 100)]))
    out.sort(key=lambda e: int(dict(e.attrs)["ID"]))
    return out


# Parameter attribute data types.
BINARY, UINT8, UINT16, INT32, DOUBLE, BOOL, STRING = 1, 2, 3, 8, 10, 11, 12


def _field(fid, data_type, **attrs):
    e = Element("FIELD", [("ID", fid)])
    for k, v in attrs.items():
        e.set(k, v)
    e.set("FIELD_D_TYPE", data_type)
    return e


# Field data types.
F_BINARY, F_UINT8, F_INT16, F_INT32, F_CHECKSUM = 0, 10, 15, 16, 100
ASCII, ASCII_INT32 = 30, 35
CS_XOR = 3


def _message(mid, name, desc, in_out, fields, proxies=()):
    e = Element("MSG", [("ID", mid), ("NAME", name), ("DESC", desc), ("IN_OUT", in_out)])
    for f in fields:
        e.add(f)
    for keys, value in proxies:
        e.add(Element("PROCESS_PROXY", [("KEY_FIELDS", " ".join(str(k) for k in keys)), ("VALUE_FIELD", value)]))
    return e


def _fields(specs):
    """Fields numbered in order. A spec is a literal text (sent as is, checked on receipt), a list of bytes
    (the same as raw bytes), or a (type, attributes) pair."""
    out = []
    for fid, spec in enumerate(specs):
        if isinstance(spec, str):
            out.append(_field(fid, ASCII, WIDTH=len(spec), VALIDATE=True, DEFINED_V=spec))
        elif isinstance(spec, list):
            out.append(_field(fid, F_BINARY, WIDTH=len(spec), VALIDATE=True,
                              DEFINED_V=" ".join("%02X" % b for b in spec)))
        else:
            out.append(_field(fid, spec[0], **spec[1]))
    return out


def _key(num, data_type=ASCII_INT32, **attrs):
    return (data_type, dict(IS_KEY=True, PARAM_NUM=num, **attrs))


def _value(data_type=ASCII_INT32, **attrs):
    return (data_type, dict(IS_VALUE=True, **attrs))


def _upto(term, data_type=ASCII_INT32, **attrs):
    """A received text field that ends at the terminator, which it consumes."""
    return (data_type, dict(READ_TERM=True, TERM_BYTE="%02X" % term, **attrs))


CR, LF, SP = 0x0D, 0x0A, 0x20


def _text_messages():
    """"LEVEL <channel> <value>" CR LF sent, "LEVEL=<channel> <value>" CR LF reported, "HELLO" CR LF at connection."""
    start = Element("TCP_START_MESSAGE", [], [Element("OUT_MESSAGE", [("MESSAGE_ID", 3), ("MSG_SEND_GAP", 50)])])
    return [_message(1, "Set Level", "Sets the level of a channel", 0,
                     _fields(["LEVEL ", _key(0), " ", _value(), [CR, LF]])),
            _message(2, "Level Report", "Level of a channel reported by the device", 1,
                     _fields(["LEVEL=", _upto(SP), _upto(CR)]), [((1,), 2)]),
            _message(3, "Hello", "Greeting sent when the connection opens", 0, _fields(["HELLO", [CR, LF]])),
            start]


def _binary_messages():
    """STX, "S", address, command, 16-bit value, XOR of address to value, ETX sent; the same with "R" reported."""
    def frame(op, out):
        sum_part = dict(CS_REQ=True, CS_TYPE=CS_XOR)
        if out:
            body = [_key(0, F_UINT8, **sum_part), _key(1, F_BINARY, WIDTH=1, **sum_part), _value(F_INT16, **sum_part)]
        else:
            body = [(F_UINT8, sum_part), (F_BINARY, dict(WIDTH=1, **sum_part)), (F_INT16, sum_part)]
        return _fields([[0x02], [ord(op)]] + body + [(F_CHECKSUM, dict(WIDTH=1, CS_TYPE=CS_XOR)), [0x03]])
    return [_message(1, "Set Value", "Sets a value of the device", 0, frame("S", True)),
            _message(2, "Value Report", "Value reported by the device", 1, frame("R", False), [((2, 3), 4)])]


def _packet_messages():
    """"S", zone, volume number, 32-bit value sent in one packet; the same with "R" reported."""
    return [_message(1, "Set Volume", "Sets a volume of a zone", 0,
                     _fields([[ord("S")], _key(0, F_UINT8), _key(1, F_INT32), _value(F_INT32)])),
            _message(2, "Volume Report", "Volume of a zone reported by the device", 1,
                     _fields([[ord("R")], (F_UINT8, {}), (F_INT32, {}), (F_INT32, {})]), [((1, 2), 3)])]


def _line_messages():
    """"SET <device> <preset> <value>" LF sent, "VAL <device> <preset> <value>" LF reported."""
    return [_message(1, "Set Value", "Sets a value of a device preset", 0,
                     _fields(["SET ", _key(0), " ", _key(1), " ", _value(), [LF]])),
            _message(2, "Value Report", "Value of a device preset reported by the device", 1,
                     _fields(["VAL ", _upto(SP), _upto(SP), _upto(LF)]), [((1, 2), 3)])]


def _matrix_messages():
    """"X <input> <output> <gain>" CR sent, "XPT=<input>,<output>,<gain>" CR reported."""
    return [_message(1, "Set Crosspoint", "Sets the gain of a crosspoint", 0,
                     _fields(["X ", _key(0), " ", _key(1), " ", _value(), [CR]])),
            _message(2, "Crosspoint Report", "Gain of a crosspoint reported by the switcher", 1,
                     _fields(["XPT=", _upto(ord(",")), _upto(ord(",")), _upto(CR)]), [((1, 2), 3)])]


def _projector_messages():
    """"%1<command> <value>" CR sent, "%1<command>=<value>" CR reported."""
    return [_message(1, "Set", "Sets a projector setting", 0, _fields(["%1", _key(0, ASCII), " ", _value(), [CR]])),
            _message(2, "Report", "Projector setting reported by the projector", 1,
                     _fields(["%1", _upto(ord("="), ASCII), _upto(CR)]), [((1,), 2)])]


def _protocol(def_id, name, desc, manufacturer, transport, port, frame, params, values=None, extra=None, children=None):
    e = Element("DEFINITION", [("ID", def_id), ("NAME", name), ("DESC", desc), ("CAT1", "GENERIC_PROTOCOL"),
                               ("MANUFACTURER", manufacturer), ("REMOTE_PORT", port), ("TRANSPORT", transport),
                               ("FRAME_TYPE", frame)])
    for k, v in (extra or {}).items():
        e.set(k, v)
    # Key parameter attributes identify one parameter of the device; the device parameter gives its address.
    for pid, (pname, dtype, default) in enumerate(params):
        e.add(Element("KEY_PARAM_ID", [("ID", pid), ("PARAM_ID_D_TYPE", dtype), ("NAME", pname), ("DEFAULT", default)]))
    e.add(Element("DEVICE_PARAM_ID", [("ID", 0), ("PARAM_ID_D_TYPE", UINT8), ("NAME", "Device Address"), ("DEFAULT", "1")]))
    for table_id, decimals, entries in values or []:
        table = Element("VALUE_TABLE", [("TABLE_ID", table_id), ("NUM_DECIMAL", decimals or None)])
        for raw, text in entries:
            table.add(Element("ENTRY", [("DSP", raw), ("UI", raw), ("DS", text)]))
        e.add(table)
    for child in children or []:
        e.add(child)
    return e


def protocol_definitions():
    def incoming(extra):
        return dict(extra, PROCESS_MESSAGE_ID_LIST="2")
    out = [
        _protocol(2000000, "GENERIC_TCP_TEXT", "Text commands over TCP", "Generic", 0, 23, 2,
                  [("Channel", INT32, "1")],
                  [(1, 0, [(0, "Off"), (1, "On")])], incoming({"TCP_KEEP": True, "STOP_BYTES": "0D 0A"}),
                  _text_messages()),
        # Binary values may hold any byte, so each datagram is one message and STX and ETX are fields.
        _protocol(2000001, "GENERIC_UDP_BINARY", "Binary frames over UDP", "Generic", 1, 5000, 4,
                  [("Address", UINT8, "1"), ("Command", BINARY, "00")], None,
                  incoming({"LOCAL_UDP_PORT": 5001, "UDP_SERVER_PORT": 5002, "NEED_UDP_SERVER": True}),
                  _binary_messages()),
        _protocol(2000002, "GENERIC_TCP_PACKET", "One message per network read over TCP", "Generic", 0, 4001, 4,
                  [("Zone", UINT8, "1"), ("Volume", INT32, "0")], None, incoming({"TCP_KEEP": True}),
                  _packet_messages()),
        _protocol(2000003, "GENERIC_TCP_LINES", "Line commands over TCP", "Generic", 0, 4002, 2,
                  [("Device", INT32, "1"), ("Preset", INT32, "0")], None, incoming({"STOP_BYTES": "0A"}),
                  _line_messages()),
        _protocol(2000004, "ACME_MATRIX", "Acme Audio matrix switcher", "Acme Audio", 0, 10001, 2,
                  [("Input", INT32, "1"), ("Output", INT32, "1")], None, incoming({"STOP_BYTES": "0D"}),
                  _matrix_messages()),
        _protocol(2000005, "NORTHFIELD_PROJECTOR", "Northfield projector control", "Northfield", 0, 4352, 2,
                  [("Command", STRING, "POWR")], [(1, 0, [(0, "Standby"), (1, "On")])], incoming({"STOP_BYTES": "0D"}),
                  _projector_messages()),
    ]
    return out
