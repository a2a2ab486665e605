#!/usr/bin/env python3
"""Writes the built-in definition libraries into resources/definitions.

Run from anywhere: python3 tools/definitions/generate.py
The generated XML files are checked in; this script keeps IDs, names and cross-references
(processors, boot IDs, boards, card modules, schematic templates, protocols) consistent.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import basic  # noqa: E402
import ctl  # noqa: E402
import devices  # noqa: E402
import device_defs  # noqa: E402
import dsp  # noqa: E402
import misc  # noqa: E402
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
<SCHEMATIC DEF_ID="{container}" COMP_ID="0" NAME="Schematic" DSP_TYPE="{dsp_type}" NUM_DSP_CORE="1" SAMPLING_RATE="0">
<CPU_COMP>
<COMPONENT DEF_ID="{cpu}" COMP_ID="1" NAME="CPU"/>
</CPU_COMP>
<HW_COMP>
<COMPONENT DEF_ID="{hw}" COMP_ID="2" NAME="Hardware"/>
</HW_COMP>
<SYS_COMP>
<COMPONENT DEF_ID="{sys}" COMP_ID="3" NAME="System"/>
</SYS_COMP>
</SCHEMATIC>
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


def main():
    all_definitions = []
    counts = []
    for file_name, comment, build in LIBRARIES:
        definitions = build()
        all_definitions.extend((file_name, d) for d in definitions)
        counts.append((file_name, write_library(os.path.join(OUT, file_name), comment, definitions)))
    check_names(all_definitions)
    what = {
        devices.CHILD_VARNELLO_DSP: "Varnello DSP processor",
        devices.CHILD_TOLMAR_DSP: "Tolmar DSP processor",
        devices.CHILD_ZWPIO: "Tolmar wall panel I/O device",
        devices.CHILD_RARUZOVIRU: "Raruzoviru DSP processor",
    }
    for resource, (container, dsp_type, cpu) in devices.CHILD_TEMPLATES.items():
        file_name = resource[: -len("_xml")] + ".xml"
        write_text(os.path.join(OUT, "templates", file_name),
                   SCHEMATIC_TEMPLATE.format(what=what[resource], container=container, dsp_type=dsp_type,
                                             cpu=cpu, hw=devices.HW_MOD_DEF, sys=devices.SYS_MOD_DEF))
    for resource, (element, container, width, height, what) in devices.PANEL_TEMPLATES.items():
        file_name = resource[: -len("_xml")] + ".xml"
        write_text(os.path.join(OUT, "templates", file_name),
                   PANEL_TEMPLATE.format(what=what, element=element, container=container, width=width, height=height))
    for file_name, count in counts:
        print("%-45s %4d definitions" % (file_name, count))


if __name__ == "__main__":
    main()
