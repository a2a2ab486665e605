"""Built-in panel templates: the pages that a new wall controller, mini panel or CAN panel starts from.

Each template is a ZORVAN document with a header and one panel element whose COMPONENT children are the
panel's fixed operating positions: unbound, non-editable controls addressed by their controller IDs.
"""

from xmlgen import esc

MOD_TIME = "12/13/2026 9:00:00 AM"

# Control object IDs.
MINI_BUTTON, MINI_DIAL, ZWALL_CONTROL, CAN_BUTTON, CAN_DIAL = 113000, 113001, 113003, 113004, 113005
IMAGE_ITEM = 112101

# Panel models: name -> (buttons, dials, description).
MINI_MODELS = {
    "MINI_K1": (0, 1, "one knob"),
    "MINI_K4": (0, 4, "four knobs"),
    "MINI_S4": (4, 0, "four buttons"),
    "MINI_S4K1": (4, 1, "four buttons and one knob"),
    "MINI_S8": (8, 0, "eight buttons"),
}
CAN_MODELS = {
    "CAN_K1": (0, 1, "one knob"),
    "CAN_S4": (4, 0, "four buttons"),
    "CAN_S4K1": (4, 1, "four buttons and one knob"),
}


def _component(def_id, comp_id, x, y, width, height, name, extra):
    attrs = [("DEF_ID", def_id), ("COMP_ID", comp_id), ("DISPLAY_ORDER", comp_id - 1), ("NON_EDITABLE", "TRUE"),
             ("X", x), ("Y", y), ("WIDTH", width), ("HEIGHT", height), ("NAME", name)] + list(extra)
    return "<COMPONENT %s>\n</COMPONENT>\n" % " ".join('%s="%s"' % (n, esc(v)) for n, v in attrs if v is not None)


def _document(what, element, attrs, components):
    head = " ".join('%s="%s"' % (n, esc(v)) for n, v in attrs)
    return ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!--\nDefault page of a new %s.\n"
            "This file is written by tools/definitions/generate.py; edit the generator, not this file.\n-->\n"
            "<ZORVAN>\n<ZORVAN_HEADER XML_TYPE=\"4\" XML_MOD_TIME=\"%s\"/>\n<%s %s>\n%s</%s>\n</ZORVAN>\n"
            % (what, MOD_TIME, element, head, "".join(components), element))


def _panel_attrs(container, width, height, extra=()):
    return [("DEF_ID", container), ("COMP_ID", 0), ("NAME", "Page 1"), ("WIDTH", width), ("HEIGHT", height),
            ("CONTAINER_WIDTH", width), ("CONTAINER_HEIGHT", height)] + list(extra)


def zwall_panel():
    """Wall controller: 32 keys of 190 x 45 at x 10, y 10 + 55 (n - 1), controller IDs 0 to 31."""
    components = []
    for n in range(1, 33):
        controller_id = n - 1
        components.append(_component(ZWALL_CONTROL, n, 10, 10 + 55 * (n - 1), 190, 45, "Item %d" % n,
                                     [("CONTROLLER_ID", controller_id or None), ("ZWALL_LABEL", "Item %d" % n)]))
    return _document("Zwall wall controller: its 32 operating positions", "ZWALL_PANEL",
                     _panel_attrs(130023, 210, 1780), components)


def _small_panel(model, buttons, dials, button_id, dial_id, label_attrs):
    """A 400 x 400 panel: the picture of the hardware, then the buttons and the dials; controller IDs run
    from 0, buttons first."""
    components = [_component(IMAGE_ITEM, 1, 0, 0, 400, 400, "Panel", [("IMAGE", model), ("SYS", "TRUE")])]
    controller_id = 0
    columns = 2 if buttons > 4 else 1
    for b in range(buttons):
        column, row = (b // 4, b % 4) if columns == 2 else (0, b)
        x = 40 + 100 * column
        y = 40 + 80 * row
        label = "Button %d" % (b + 1)
        components.append(_component(button_id, len(components) + 1, x, y, 90, 60, label,
                                     label_attrs(controller_id, label)))
        controller_id += 1
    for d in range(dials):
        label = "Dial" if dials == 1 else "Dial %d" % (d + 1)
        if dials == 1:
            x, y = (250, 150) if buttons else (150, 150)
        else:
            x, y = 60 + 180 * (d % 2), 60 + 180 * (d // 2)
        components.append(_component(dial_id, len(components) + 1, x, y, 100, 100, label,
                                     label_attrs(controller_id, label)))
        controller_id += 1
    return components


def _mini_labels(controller_id, label):
    return [("CONTROLLER_ID", controller_id or None), ("MINI_LABEL", label)]


def mini_panel(model):
    buttons, dials, what = MINI_MODELS[model]
    components = _small_panel(model, buttons, dials, MINI_BUTTON, MINI_DIAL, _mini_labels)
    return _document("mini wall panel with %s" % what, "MINI_PANEL", _panel_attrs(130008, 400, 400), components)


def can_panel(model):
    buttons, dials, what = CAN_MODELS[model]
    # CAN elements carry the mini attributes; they read neither (their control ID stays 0).
    components = _small_panel(model, buttons, dials, CAN_BUTTON, CAN_DIAL, _mini_labels)
    return _document("CAN bus wall panel with %s" % what, "CAN_PANEL",
                     _panel_attrs(130024, 400, 400, [("BUS_ID", 0), ("RESOURCE", model + "_xml")]), components)


def all_templates():
    """File name (in resources/definitions/templates) -> text."""
    out = {"ZwallPanel.xml": zwall_panel()}
    for model in MINI_MODELS:
        out[model + ".xml"] = mini_panel(model)
    for model in CAN_MODELS:
        out[model + ".xml"] = can_panel(model)
    return out
