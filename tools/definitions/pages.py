"""Control pages of the DSP modules: one page template per module, drawn for one channel and one band.

The control panel of a module repeats the template's elements per channel and band (the expandable
control panel). Layout, in pixels:
- column 0 (x 10, 110 wide) holds the row names; channel columns start at x 130 and repeat every 90;
- the first row (y 10) holds the channel heading "#i" (or "#o" for modules whose channels are their
  outputs), numbered or named after the module's channel names;
- one row of 70 per parameter kept per channel: its name, then a dial per channel;
- one row per parameter kept once for the module (a single dial) or per aux index (a dial per aux
  index along the row, headed "<aux name> #f"), on channel 255 (channel 0 for AUX_CHNL0);
- a block per frequency band below for parameters kept per channel and band: a "<parameter> #f" name
  and a dial per channel in each of its rows; the block repeats downwards once per band.
Dials show value texts as option boxes (dial type 7) and numbers as rotary dials (dial type 1).
A level a module only reports (not read back) is a vertical meter per channel; a filter module's
page opens with its response graph, bound band by band to the module.
"""

import re

from devices import CHILD_TEMPLATES, HW_MOD_DEF, HW_PANEL_NAME
from xmlgen import Element, MOD_TIME, esc

LEFT, NAME_WIDTH, COLUMN_X, COLUMN_STEP = 10, 110, 130, 90
TOP, HEADING_HEIGHT, ROW = 10, 20, 70
DIAL_WIDTH, DIAL_HEIGHT = 70, 60
LABEL_ID, DIAL_ID, PAGE_ID = 112100, 112000, 130021
METER_ID, GRAPH_ID = 112003, 112010
GRAPH_WIDTH, GRAPH_HEIGHT = 300, 200

# The response graph of each filter module, by the name its definitions start with: the graph
# type, then the graph's parameter roles and the module parameter (by description) each is bound to.
GRAPH_ROLES = ("GAIN", "FREQ", "BAND", "SLOPE", "ANGLE", "BYPASS", "TYPE")
FILTER_GRAPHS = [
    ("PEQ", 0, {"GAIN": "Band Gain", "FREQ": "Band Frequency", "BAND": "Band Q", "BYPASS": "Band Bypass"}),
    ("HSF", 1, {"GAIN": "Shelf Gain", "FREQ": "Frequency"}),
    ("LSF", 2, {"GAIN": "Shelf Gain", "FREQ": "Frequency"}),
    ("APF1", 3, {"FREQ": "Frequency", "ANGLE": "Angle"}),
    ("APF2", 4, {"FREQ": "Frequency", "BAND": "Q"}),
    ("HPF", 5, {"FREQ": "Frequency", "SLOPE": "Slope"}),
    ("LPF", 6, {"FREQ": "Frequency", "SLOPE": "Slope"}),
    ("GEQ", 7, {"GAIN": "Band Gain", "BYPASS": "Bypass"}),
    ("AGEQ", 7, {"GAIN": "Band Gain", "BYPASS": "Bypass"}),
    ("FIR_", 8, {}),
    ("CUSTFIR", 9, {}),
]

# The resource monitor of each DSP type, bound to the schematic's hardware and CPU modules.
RESOURCE_PAGES = {0: "DeviceResource", 1: "TolmarDeviceResource", 2: "RaruzoviruDeviceResource"}
# The input module of a schematic's hardware panel, whose mic/line pres the panel's page turns.
INPUT_MODULE_DEF = 3

HEADER = """<?xml version="1.0" encoding="utf-8"?>
<!--
{what}
This file is written by tools/definitions/generate.py; edit the generator, not this file.
-->
<ZORVAN>
<ZORVAN_HEADER XML_TYPE="4" XML_MOD_TIME="{time}"/>
"""


def _io(definition):
    """(channels are inputs, channels are outputs) from the module's point groups."""
    attrs = [name for child in definition.children if child.tag == "IO" for name, _ in child.attrs]
    per_input = any(re.fullmatch(r"G_1_T_\d+_IN", name) for name in attrs)
    per_output = any(re.fullmatch(r"G_2_T_\d+_OUT", name) for name in attrs)
    return per_input, per_output


def repeat_attrs(flags, vertical, x_offset, y_offset):
    """The attributes that repeat an element per channel, output or band."""
    attrs = [(flag, True) for flag in flags]
    if flags:
        attrs.append(("CHANNEL_DIRECTION", "Vertical" if vertical else "Horizontal"))
    if x_offset is not None:
        attrs.append(("MULTI_X_OFFSET", x_offset))
    if y_offset is not None:
        attrs.append(("MULTI_Y_OFFSET", y_offset))
    return attrs


def page_resource_file(name):
    """The file of the page the control panels load as "Zorvan_<name>_xml": characters a resource
    name cannot hold become "_"."""
    return "Zorvan_%s.xml" % re.sub(r"[^A-Za-z0-9_]", "_", name)


def _controls(definition):
    """The parameters of a module a page can turn: numbers that can be read back."""
    return [c for c in definition.children if c.tag == "DSP_PARAMETER" and str(dict(c.attrs).get("VT", 0)) == "0"
            and not dict(c.attrs).get("NOREAD")]


def _meters(definition):
    """The levels of a module a page shows: meter values the module reports."""
    return [c for c in definition.children if c.tag == "DSP_PARAMETER" and str(dict(c.attrs).get("VT", 0)) == "0"
            and dict(c.attrs).get("NOREAD") and str(dict(c.attrs).get("MODTYPE", 0)) == "3"]


def _graph(definition):
    """(graph type, {role: parameter ID}) of a filter module, or None."""
    name = dict(definition.attrs)["NAME"]
    by_desc = {dict(c.attrs).get("DESC", ""): dict(c.attrs)["ID"] for c in definition.children
               if c.tag == "DSP_PARAMETER"}
    for prefix, graph_type, roles in FILTER_GRAPHS:
        if name.startswith(prefix):
            return graph_type, {role: by_desc[desc] for role, desc in roles.items() if desc in by_desc}
    return None


def _page_text(page, what):
    text = HEADER.format(what=esc(what).replace("--", "- -"), time=MOD_TIME)
    return text + page.element.render() + "</ZORVAN>\n"


class _Page:
    def __init__(self, definition, module_name=None, title=None, dsp_type=0):
        attrs = dict(definition.attrs)
        self.name = module_name or attrs["NAME"]
        self.desc = title or attrs.get("DESC", attrs["NAME"])
        self.dsp_type = dsp_type
        self.element = Element("EXPANABLE_PANEL", [("DEF_ID", PAGE_ID), ("COMP_ID", 0), ("NAME", self.desc),
                                                   ("BG_COLOR", "LightGrey")])
        self.next_id = 1

    def add(self, def_id, attrs, children=None):
        e = Element("COMPONENT", [("DEF_ID", def_id), ("COMP_ID", self.next_id), ("DISPLAY_ORDER", self.next_id - 1)]
                    + attrs, children)
        self.next_id += 1
        self.element.add(e)

    def label(self, x, y, text, dynamic=None, flags=(), y_offset=None, x_offset=None, vertical=False):
        attrs = [("X", x), ("Y", y), ("WIDTH", NAME_WIDTH if x == LEFT else DIAL_WIDTH), ("HEIGHT", HEADING_HEIGHT),
                 ("LABEL_TEXT", text)]
        if dynamic:
            attrs.append(("DYNAMIC_LABEL_TEXT", dynamic))
        attrs += repeat_attrs(flags, vertical, x_offset, y_offset)
        self.add(LABEL_ID, attrs)

    def dial(self, x, y, parameter, channel, flags=(), use_aux=False, y_offset=None, x_offset=None, vertical=False,
             module_name=None):
        p = dict(parameter.attrs)
        attrs = [("X", x), ("Y", y), ("WIDTH", DIAL_WIDTH), ("HEIGHT", DIAL_HEIGHT), ("NAME", p["NAME"])]
        attrs += repeat_attrs(flags, vertical, x_offset, y_offset)
        if use_aux:
            attrs.append(("USE_AUX", True))
        attrs.append(("DIAL_TYPE", 7 if p.get("MAP_STR") else 1))
        target = Element("DSP_CONTROL", [("DSP_TYPE", self.dsp_type), ("MN", module_name or self.name), ("MT", p.get("MODTYPE", 0)),
                                         ("C", channel), ("A", 0), ("P", p["ID"])])
        self.add(DIAL_ID, attrs, [target])

    def meter(self, x, y, parameter, channel, flags=(), x_offset=None):
        p = dict(parameter.attrs)
        attrs = [("X", x), ("Y", y), ("WIDTH", DIAL_WIDTH), ("HEIGHT", DIAL_HEIGHT), ("NAME", p["NAME"])]
        attrs += repeat_attrs(flags, False, x_offset, None)
        attrs.append(("METER_TYPE", 1))
        target = Element("DSP_CONTROL", [("DSP_TYPE", self.dsp_type), ("MN", self.name), ("MT", p.get("MODTYPE", 0)),
                                         ("C", channel), ("A", 0), ("P", p["ID"])])
        self.add(METER_ID, attrs, [target])

    def graph(self, x, y, graph_type, roles, anchor):
        """The response graph of the first channel, anchored on the module's first parameter; the
        page's expansion gives it the module's band count."""
        a = dict(anchor.attrs)
        target = Element("DSP_CONTROL", [("DSP_TYPE", self.dsp_type), ("MN", self.name), ("MT", a.get("MODTYPE", 0)),
                                         ("C", 0), ("A", 0), ("P", a["ID"])])
        binding = [("GRAPH_TYPE", graph_type), ("GRAPH_MODULE_ID", 0), ("GRAPH_MODULE_DEF_NAME", self.name)]
        binding += [("GRAPH_%s_PARAM_ID" % role, roles[role]) for role in GRAPH_ROLES if role in roles]
        binding.append(("GRAPH_NUM_BAND", 10 if graph_type == 7 else 1))
        self.add(GRAPH_ID, [("X", x), ("Y", y), ("WIDTH", GRAPH_WIDTH), ("HEIGHT", GRAPH_HEIGHT), ("NAME", "Graph")],
                 [target, Element("GRAPH_CONTROL", binding)])


def module_page(definition, module_name=None, title=None, headings_only=False):
    """The page of one DSP module, or None for a module without a value to turn (unless
    headings_only: then a page of its channel headings). A page drawn for another module
    (module_name) binds its controls to that module."""
    attrs = dict(definition.attrs)
    params = _controls(definition)
    meters = _meters(definition)
    graph = _graph(definition)
    if not params and not meters and not headings_only:
        return None
    per_input, per_output = _io(definition)
    if not params and not meters and not per_input:
        # A card's channels are its one point group: the outputs of an input card.
        per_output = per_output or any(re.fullmatch(r"G_1_T_\d+_OUT", name) for child in definition.children
                                       if child.tag == "IO" for name, _ in child.attrs)
    multi_band = bool(attrs.get("IS_MULTI_FREQUENCY"))
    aux_name = attrs.get("AUX_NAME", "Band")
    channel_flag = "PER_INPUT" if per_input else "PER_OUTPUT" if per_output else None
    policy = lambda p: dict(p.attrs).get("DUPLICATE_POLICY", "CHANNEL")  # noqa: E731

    page = _Page(definition, module_name, title)
    y = TOP
    if not params and not meters:
        # The channels down the page, one name a row.
        if channel_flag:
            token = "#i" if per_input else "#o"
            page.label(LEFT, y, token, token, (channel_flag,), y_offset=5, vertical=True)
        y += HEADING_HEIGHT + 10
        return _finish_page(page, NAME_WIDTH + 2 * LEFT, y)
    if channel_flag:
        token = "#i" if per_input else "#o"
        page.label(COLUMN_X, y, token, token, (channel_flag,), x_offset=COLUMN_STEP - DIAL_WIDTH)
    y += HEADING_HEIGHT + 10
    channel_flags = (channel_flag,) if channel_flag else ()
    width = COLUMN_X + DIAL_WIDTH + 10
    if graph is not None:
        anchor = next(c for c in definition.children if c.tag == "DSP_PARAMETER")
        page.graph(LEFT, y, graph[0], graph[1], anchor)
        y += GRAPH_HEIGHT + 10
        width = max(width, LEFT + GRAPH_WIDTH + 10)
    for p in meters:
        page.label(LEFT, y + (DIAL_HEIGHT - HEADING_HEIGHT) // 2, dict(p.attrs).get("DESC", ""))
        page.meter(COLUMN_X, y, p, 0, channel_flags, x_offset=COLUMN_STEP - DIAL_WIDTH)
        y += ROW
    for p in params:
        if policy(p) != "CHANNEL":
            continue
        page.label(LEFT, y + (DIAL_HEIGHT - HEADING_HEIGHT) // 2, dict(p.attrs).get("DESC", ""))
        page.dial(COLUMN_X, y, p, 0, channel_flags, x_offset=COLUMN_STEP - DIAL_WIDTH)
        y += ROW
    for p in params:
        if policy(p) == "MODULE":
            page.label(LEFT, y + (DIAL_HEIGHT - HEADING_HEIGHT) // 2, dict(p.attrs).get("DESC", ""))
            page.dial(COLUMN_X, y, p, 255)
            y += ROW
    for p in params:
        if policy(p) not in ("AUX", "AUX_CHNL0"):
            continue
        # One dial per aux index along the row, each headed by its number.
        page.label(COLUMN_X, y, "", "%s #f" % aux_name, ("PER_FREQUENCY",), x_offset=COLUMN_STEP - DIAL_WIDTH)
        page.label(LEFT, y + HEADING_HEIGHT + (DIAL_HEIGHT - HEADING_HEIGHT) // 2, dict(p.attrs).get("DESC", ""))
        page.dial(COLUMN_X, y + HEADING_HEIGHT, p, 255 if policy(p) == "AUX" else 0, ("PER_FREQUENCY",), use_aux=True,
                  x_offset=COLUMN_STEP - DIAL_WIDTH)
        y += ROW + HEADING_HEIGHT
    banded = [p for p in params if policy(p) == "CHANNEL_AUX"]
    if banded:
        # The band block: one row per parameter, repeated downwards per band.
        block = ROW * len(banded)
        for j, p in enumerate(banded):
            row_y = y + j * ROW
            desc = dict(p.attrs).get("DESC", "")
            if multi_band:
                page.label(LEFT, row_y + (DIAL_HEIGHT - HEADING_HEIGHT) // 2, "", desc + " #f", ("PER_FREQUENCY",),
                           y_offset=block - HEADING_HEIGHT, vertical=True)
                flags = channel_flags + ("PER_FREQUENCY",)
                # Bands run down the page; with channels they run along it (a band alone is laid
                # out across unless drawn vertical).
                page.dial(COLUMN_X, row_y, p, 0, flags, use_aux=True, x_offset=COLUMN_STEP - DIAL_WIDTH,
                          y_offset=block - DIAL_HEIGHT, vertical=not channel_flags)
            else:
                page.label(LEFT, row_y + (DIAL_HEIGHT - HEADING_HEIGHT) // 2, desc)
                page.dial(COLUMN_X, row_y, p, 0, channel_flags, use_aux=True, x_offset=COLUMN_STEP - DIAL_WIDTH)
        y += block
    return _finish_page(page, width, y)


def _finish_page(page, width, height):
    page.element.set("WIDTH", width)
    page.element.set("HEIGHT", height)
    page.element.set("CONTAINER_WIDTH", width)
    page.element.set("CONTAINER_HEIGHT", height)
    what = "Control page of the DSP module %s (%s), drawn for one channel and one band." % (page.name, page.desc)
    return _page_text(page, what)


def module_pages(dsp_definitions):
    """File name -> text of every DSP module's page."""
    out = {}
    for definition in dsp_definitions:
        # A physical card opens its page even with nothing to set: its channels are listed.
        text = module_page(definition, headings_only=dict(definition.attrs).get("CAT2") == "CARD")
        if text is not None:
            out[page_resource_file(dict(definition.attrs)["NAME"])] = text
    return out


def resource_page(dsp_type, definitions_by_id):
    """The resource monitor of one DSP type: a heading per system module it is bound to (the
    hardware module, then the type's CPU module) and a row per value the module keeps."""
    cpu = CHILD_TEMPLATES[[k for k, v in CHILD_TEMPLATES.items() if v[1] == dsp_type][0]][2]
    modules = [definitions_by_id[HW_MOD_DEF], definitions_by_id[cpu]]
    page = _Page(modules[0], title="Device Resource", dsp_type=dsp_type)
    y = TOP
    for module in modules:
        m = dict(module.attrs)
        page.label(LEFT, y, m.get("DESC", m["NAME"]))
        y += HEADING_HEIGHT + 10
        for p in _controls(module):
            page.label(LEFT, y + (DIAL_HEIGHT - HEADING_HEIGHT) // 2, dict(p.attrs).get("DESC", ""))
            channel = 255 if dict(p.attrs).get("DUPLICATE_POLICY", "CHANNEL") == "MODULE" else 0
            page.dial(COLUMN_X, y, p, channel, module_name=m["NAME"])
            y += ROW
    width = COLUMN_X + DIAL_WIDTH + 10
    for name, value in (("WIDTH", width), ("HEIGHT", y), ("CONTAINER_WIDTH", width), ("CONTAINER_HEIGHT", y)):
        page.element.set(name, value)
    return _page_text(page, "Resource monitor of the DSP type %d processors: the hardware and CPU modules." % dsp_type)


def mic_pre_page(dsp_definitions, definitions_by_id):
    """The page of the schematic's hardware panel: the mic/line-pre values (the parameters of the
    definition that marks them) per input channel, bound to the schematic's input module."""
    source = next(d for d in dsp_definitions
                  if any(dict(p.attrs).get("MIC_PRE_PARAM") for p in d.children if p.tag == "DSP_PARAMETER"))
    input_name = dict(definitions_by_id[INPUT_MODULE_DEF].attrs)["NAME"]
    return module_page(source, module_name=input_name, title="Mic/Line Pre Control Panel")


def system_pages(dsp_definitions):
    """File name -> text of the resource monitors and the hardware panel's mic/line-pre page."""
    by_id = {int(dict(d.attrs)["ID"]): d for d in dsp_definitions}
    out = {page_resource_file(name): resource_page(dsp_type, by_id) for dsp_type, name in RESOURCE_PAGES.items()}
    out[page_resource_file(HW_PANEL_NAME)] = mic_pre_page(dsp_definitions, by_id)
    return out
