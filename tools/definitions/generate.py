#!/usr/bin/env python3
"""Writes the built-in definition libraries into resources/definitions.

Run from anywhere: python3 tools/definitions/generate.py [--out FOLDER]
--out writes into another folder (the check that the checked-in files are up to date uses it).
The generated XML files are checked in; this script keeps IDs, names and cross-references
(processors, boot IDs, boards, card modules, schematic templates, protocols) consistent.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import basic  # noqa: E402
import ctl  # noqa: E402
import devices  # noqa: E402
import device_defs  # noqa: E402
import dsp  # noqa: E402
import misc  # noqa: E402
import pages  # noqa: E402
import templates  # noqa: E402
from xmlgen import write_library, write_text  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "resources", "definitions")

LIBRARIES = [
    ("ZorvanIOConf.xml", "Connection point kinds (80000-80003, 280000-280021).", basic.io_definitions),
    ("ZorvanLinkConf.xml", "Link kinds (90000-90003, 290000-290018).", basic.link_definitions),
    ("ZorvanDeviceModelComponentConf.xml",
     "Device models: one row per boot ID. BOOT_ID is hexadecimal; PROXY_ID is the device proxy object,\n"
     "NV_GUI the network-view tile; T_n are the model type names; IO_BOARD_T_n translate the card-type\n"
     "code n that a device reports into an I/O board definition ID.", devices.model_definitions),
    ("ZorvanDeviceProcessorConf.xml",
     "DSP processors (610000-610019). MAX_MEM lists seven limits in 32-bit words: internal DM, external\n"
     "cached DM, internal PM, external cached PM, internal IM, external cached IM, external memory.\n"
     "SAMPLE_RATES: 0 = 48 kHz, 1 = 96 kHz, 2 = 192 kHz.", devices.processor_definitions),
    ("ZorvanIOBoardConf.xml",
     "I/O boards (option cards). Points are declared in group 3 with the system point types.\n"
     "CARD_MODULE_ID is the card module of the DSP schematic; SUPPORT_RATE 0 = 48 kHz only,\n"
     "1 = 96 kHz only, absent = any rate; AFFELIATES lists boards accepted as equivalent.", devices.board_definitions),
    ("ZorvanControlComponentConf.xml", "Control widgets and panel drawing items.", basic.control_definitions),
    ("ZorvanContainerConf.xml", "Container kinds.", basic.container_definitions),
    ("ZorvanEditorConf.xml", "Editors.", basic.editor_definitions),
    ("ZorvanMiniPanelConf.xml", "Mini panel layouts (WIDTH x HEIGHT).", basic.mini_panel_definitions),
    ("ZorvanAWDSPComponentConf.xml", "Audio Weaver modules; CLASS_ID is the Audio Weaver class ID.", dsp.aw_definitions),
    ("ZorvanDSPComponentConf.xml",
     "DSP modules with their parameters. Parameter raw values are integers; the shown value is\n"
     "raw / 10^PRECISION. IO groups: 0 fixed points, 1 per input channel, 2 per output channel.", dsp.dsp_definitions),
    ("ZorvanCTLComponentConf.xml", ctl.__doc__, ctl.ctl_definitions),
    ("ZorvanSystemComponentConf.xml", "System view components.", misc.system_definitions),
    ("ZorvanVarnelloDeviceComponentConf.xml",
     "Earlier Varnello-family device definitions (names beginning OLD_), kept so that older designs open.",
     device_defs.varnello_library),
    ("ZorvanTolmarDeviceComponentConf.xml", "Devices of the Tolmar, Varnello, Raruzoviru and Dante families.",
     device_defs.tolmar_library),
    ("Zorvan3rdPartyDeviceConf.xml", "Devices of other makers: generic, third-party and Dante devices.",
     device_defs.third_party_library),
    ("Zorvan3rdPartyControlComponentConf.xml", "Third-party control widgets.", basic.third_party_control_definitions),
    ("ZorvanGenericControlComponentConf.xml", "Generic (Lua driver) control widgets.", basic.generic_control_definitions),
    ("ZorvanGenericProtocolConf.xml", "Generic protocols (2000000 upward).", misc.protocol_definitions),
]

SCHEMATIC_TEMPLATE = """<?xml version="1.0" encoding="utf-8"?>
<!--
Default schematic of a new {what}: the fixed system modules only.
This file is written by tools/definitions/generate.py; edit the generator, not this file.
-->
<ZORVAN>
<ZORVAN_HEADER XML_TYPE="4" XML_MOD_TIME="12/13/2026 9:00:00 AM"/>
<{element} DEF_ID="{container}" COMP_ID="0" NAME="Schematic" DSP_TYPE="{dsp_type}" NUM_DSP_CORE="1" SAMPLING_RATE="0">
<CPU_COMP>
<COMPONENT DEF_ID="{cpu}" COMP_ID="1" NAME="CPU"/>
</CPU_COMP>
<HW_COMP>
<COMPONENT DEF_ID="{hw}" COMP_ID="2" NAME="Hardware"/>
</HW_COMP>
<SYS_COMP>
<COMPONENT DEF_ID="{sys}" COMP_ID="3" NAME="System"/>
</SYS_COMP>
</{element}>
</ZORVAN>
"""


PANEL_TEMPLATE = """<?xml version="1.0" encoding="utf-8"?>
<!--
Default page of a new {what}: an empty panel.
This file is written by tools/definitions/generate.py; edit the generator, not this file.
-->
<ZORVAN>
<ZORVAN_HEADER XML_TYPE="4" XML_MOD_TIME="12/13/2026 9:00:00 AM"/>
<{element} DEF_ID="{container}" COMP_ID="0" NAME="Page 1" WIDTH="{width}" HEIGHT="{height}" CONTAINER_WIDTH="{width}" CONTAINER_HEIGHT="{height}">
</{element}>
</ZORVAN>
"""


def check_names(all_definitions):
    """Names must be unique over every library: devices find boards and processors by name."""
    seen = {}
    for file_name, definition in all_definitions:
        name = dict(definition.attrs).get("NAME")
        if name in seen:
            raise ValueError("name %s in %s and %s" % (name, seen[name], file_name))
        seen[name] = file_name
    ids = {}
    for file_name, definition in all_definitions:
        def_id = int(dict(definition.attrs)["ID"])
        if def_id in ids and file_name != ids[def_id]:
            raise ValueError("ID %d in %s and %s" % (def_id, ids[def_id], file_name))
        ids[def_id] = file_name


# Category keys of the component library tree: (library, CAT1, CAT2) as the builders write them -> (CAT1, CAT2).
# CAT1 is the manufacturer of a device or the group of a module or control, CAT2 the device type or a sub-group.
DEVICE_TYPES = {
    ("VARNELLO", "DSP"): "VARNELLO", ("VARNELLO", "TOUCH"): "USER_INTERFACE", ("VARNELLO", "PC"): "USER_INTERFACE",
    ("VARNELLO", "MINI"): "USER_INTERFACE", ("VARNELLO", "SITE_MANAGER"): "CONTROL", ("TOLMAR", "DSP"): "TOLMAR",
    ("TOLMAR", "CONTROL"): "CONTROL", ("TOLMAR", "AMPLIFIER"): "AMPLIFIER", ("TOLMAR", "WALL_PANEL"): "ZORVAN_IO",
    ("TOLMAR", "WALL_CONTROLLER"): "USER_INTERFACE", ("RARUZOVIRU", "DSP"): "PROCESSOR",
    ("DANTE", "INTERFACE"): "DANTE_INTERFACE", ("DANTE", "3RD_PARTY"): "DANTE_INTERFACE",
}
MODULE_GROUPS = {
    "BASIC": "SIGNALS", "ROUTING": "SIGNALS", "IO": "SIGNALS", "MIXER": "MIXERS", "EQ": "EQUALIZERS",
    "FILTER": "FILTERS", "CROSSOVER": "FILTERS", "FEEDBACK": "FILTERS", "DELAY": "DELAYS", "DYNAMICS": "DYNAMICS",
    "SOURCE": "GENERATORS", "METER": "AUDIO_METERS", "LOGIC": "LOGICS", "CONTROL": "CONTROLS",
    "CONFERENCING": "CONFERENCING",
}
CONTROL_GROUPS = {
    112000: "DIALS", 112001: "SLIDERS", 112002: "SLIDERS", 112003: "METERS", 112004: "METERS", 112005: "TOGGLES",
    112006: "METERS", 112007: "METERS", 112008: "METERS", 112009: "DIALS", 112010: "METERS", 112011: "DIALS",
    112012: "TOGGLES", 112013: "DIALS", 112014: "DIALS", 112015: "TOGGLES", 112016: "DRAWING_ELEMENTS",
    112017: "TOGGLES", 112018: "TOGGLES", 112019: "TOGGLES", 112020: "TOGGLES", 112021: "DIALS",
    112022: "DRAWING_ELEMENTS", 112023: "DRAWING_ELEMENTS", 112100: "DRAWING_ELEMENTS", 112101: "IMAGE_ELEMENTS",
    112102: "DRAWING_ELEMENTS", 112103: "DRAWING_ELEMENTS", 112104: "DRAWING_ELEMENTS", 112105: "DRAWING_ELEMENTS",
    113002: "METERS",
}
GENERIC_DEVICE_TYPES = {701004: ("USER_DEFINED", "CONTROL"), 701005: ("GENERIC", "CONTROL"),
                        701006: ("Zorvan", "NETWORK"), 701007: ("Zorvan", "NETWORK"), 701036: ("Zorvan", "SPEAKER")}


def categorize(built):
    """Gives every definition the category keys that the component library tree knows."""
    def retag(d, cat1, cat2):
        d.attrs = [(n, v) for n, v in d.attrs if n not in ("CAT1", "CAT2")]
        at = 3 if len(d.attrs) >= 3 else len(d.attrs)  # after ID, NAME, DESC
        d.attrs[at:at] = [(n, v) for n, v in (("CAT1", cat1), ("CAT2", cat2)) if v]

    for file_name, definitions in built.items():
        for d in definitions:
            attrs = dict(d.attrs)
            def_id, cat1, cat2 = int(attrs["ID"]), attrs.get("CAT1"), attrs.get("CAT2")
            if cat1 == "HIDDEN" and file_name != "ZorvanControlComponentConf.xml":
                continue
            if file_name in ("ZorvanTolmarDeviceComponentConf.xml", "Zorvan3rdPartyDeviceConf.xml"):
                if def_id in GENERIC_DEVICE_TYPES:
                    retag(d, *GENERIC_DEVICE_TYPES[def_id])
                elif (cat1, cat2) in DEVICE_TYPES:
                    maker = attrs.get("MANUFACTURER") or "Zorvan"
                    retag(d, maker, DEVICE_TYPES[(cat1, cat2)])
            elif file_name == "ZorvanDSPComponentConf.xml":
                retag(d, MODULE_GROUPS[cat2], None)
            elif file_name == "ZorvanControlComponentConf.xml":
                retag(d, CONTROL_GROUPS.get(def_id, "HIDDEN"), None)
            elif file_name == "Zorvan3rdPartyControlComponentConf.xml":
                retag(d, "3RD_PARTY_CONTROL", None)
            elif file_name == "ZorvanGenericControlComponentConf.xml":
                retag(d, "CONTROLS", None)
            elif file_name == "ZorvanCTLComponentConf.xml":
                retag(d, {"CTL_IO": "CTL_NETWORKIO", "CTL_STORAGE": "CTL_FEEDBACK"}.get(cat1, cat1), None)
            elif file_name == "ZorvanSystemComponentConf.xml":
                if cat1 == "DRAWING":
                    retag(d, "DRAWING_ELEMENTS", None)
                elif cat1 == "SYSTEM_COMPONENTS":
                    retag(d, "GENERIC" if cat2 == "GENERIC" else attrs.get("MANUFACTURER") or "Zorvan",
                          SYSTEM_TYPES.get(cat2, cat2))


SYSTEM_TYPES = {"SOURCE": "MEDIA_CENTER", "DESTINATION": "SPEAKER", "LOGIC": "CONTROL", "PROJECT": "OTHERS",
                "DANTE": "DANTE_INTERFACE", "MIXER": "MIXING_DEVICE", "GENERIC": "OTHERS"}


def name_model_types(built):
    """A device model's type names are the names of the device definitions of its boot ID, so that a model
    read from a firmware file finds its device definition by name."""
    current, earlier = {}, {}
    for file_name, definitions in built.items():
        if file_name == "ZorvanDeviceModelComponentConf.xml":
            continue
        for d in definitions:
            attrs = dict(d.attrs)
            if attrs.get("BOOT_ID"):
                # Earlier and hidden definitions name a model only when no current one does.
                table = earlier if file_name == "ZorvanVarnelloDeviceComponentConf.xml" or attrs.get("HIDDEN") else current
                table.setdefault(int(attrs["BOOT_ID"], 16), []).append((int(attrs["ID"]), attrs["NAME"]))
    for model in built["ZorvanDeviceModelComponentConf.xml"]:
        boot = int(dict(model.attrs)["BOOT_ID"], 16)
        names = [name for _, name in sorted(current.get(boot) or earlier.get(boot, []))][:16]
        if not names:
            continue
        model.attrs = [(n, v) for n, v in model.attrs if not re.fullmatch(r"T_\d+", n)]
        for k, name in enumerate(names):
            model.set("T_%d" % (k + 1), name)


def main():
    parser = argparse.ArgumentParser(description="Writes the built-in definition libraries.")
    parser.add_argument("--out", default=OUT, help="folder to write into (default: resources/definitions)")
    args = parser.parse_args()
    out = args.out
    all_definitions = []
    counts = []
    built = {file_name: build() for file_name, _, build in LIBRARIES}
    name_model_types(built)
    categorize(built)
    for file_name, comment, _ in LIBRARIES:
        definitions = built[file_name]
        all_definitions.extend((file_name, d) for d in definitions)
        counts.append((file_name, write_library(os.path.join(out, file_name), comment, definitions)))
    check_names(all_definitions)
    what = {
        devices.CHILD_VARNELLO_DSP: "Varnello DSP processor",
        devices.CHILD_TOLMAR_DSP: "Tolmar DSP processor",
        devices.CHILD_ZWPIO: "Tolmar wall panel I/O device",
        devices.CHILD_RARUZOVIRU: "Raruzoviru DSP processor",
    }
    for resource, (container, dsp_type, cpu) in devices.CHILD_TEMPLATES.items():
        file_name = resource[: -len("_xml")] + ".xml"
        write_text(os.path.join(out, "templates", file_name),
                   SCHEMATIC_TEMPLATE.format(what=what[resource], container=container, dsp_type=dsp_type,
                                             element="RARUZOVIRU_SCHEMATIC" if container == 130028 else "SCHEMATIC",
                                             cpu=cpu, hw=devices.HW_MOD_DEF, sys=devices.SYS_MOD_DEF))
    for resource, (element, container, width, height, what) in devices.PANEL_TEMPLATES.items():
        file_name = resource[: -len("_xml")] + ".xml"
        write_text(os.path.join(out, "templates", file_name),
                   PANEL_TEMPLATE.format(what=what, element=element, container=container, width=width, height=height))
    for file_name, text in templates.all_templates().items():
        write_text(os.path.join(out, "templates", file_name), text)
    dsp_definitions = built["ZorvanDSPComponentConf.xml"]
    for file_name, text in {**pages.module_pages(dsp_definitions), **pages.system_pages(dsp_definitions)}.items():
        write_text(os.path.join(out, "pages", file_name), text)
    for file_name, text in dsp.parameter_resources().items():
        write_text(os.path.join(out, "parameters", file_name), text)
    for file_name, count in counts:
        print("%-45s %4d definitions" % (file_name, count))


if __name__ == "__main__":
    main()
