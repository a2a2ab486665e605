#!/usr/bin/env python3
"""Lists the definitions that a folder of Markdown documents names but the built-in libraries lack.

Run from anywhere: python3 tools/definitions/check_coverage.py FOLDER
It reads the generated libraries in resources/definitions and every *.md file of the folder, and reports:
  - object IDs of the factory's definition-backed ranges that have no definition;
  - "ID (NAME, "description")" pairs and table rows whose ID has another name or description;
  - eight-character DSP module names, names after "definition"/"named", and built-in resource names
    ("..._xml") that resolve to nothing.
Names that only look like definition names (element and attribute names, thread names, file prefixes) are
listed in NOT_DEFINITIONS with the reason. Exit status 1 when something unexplained is left.
"""

import glob
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RESOURCES = os.path.join(ROOT, "resources")

# Object IDs that the object factory creates from a definition (the test of the libraries holds the same list).
FACTORY_RANGES = (
    "1-2, 5-36, 39, 41-42, 51, 53-60, 62, 65-66, 68, 70-71, 75-77, 79, 86-87, 89, 92-97, 99-100, 103-105, "
    "107-114, 120, 124-125, 144, 149-151, 157, 512-523, 525-535, 1001-1006, 65498-65504, 65516, 65518-65519, "
    "65528-65531, 65600-65603, 3-4, 116-117, 63-64, 73-74, 118-119, 121, 122-123, 137-138, 64000, 65505-65515, "
    "65517, 65520-65527, 2057, 2067-2068, 2076, 2155, 65532-65534, 66000, 70000-70020, 75000-75014, 76000-76029, "
    "77000-77004, 78000, 78100-78105, 130001, 130003-130005, 130007-130010, 130013-130017, 130019-130030, "
    "80000-80003, 280000-280021, 90000-90003, 290000-290018, 112000-112023, 112100-112105, 113000-113006, "
    "114000-114001, 115000-115003, 116000-116006, 200000-200238, 210000-210005, 215000, 220000-220022, 600000-600042, "
    "600100-600143, 601000-601103, 610000-610019, 130012, 700000-700867, 701000-701501, 702000-702222, "
    "705000-705001, 900001-900006, 800000-800007, 800100-800108, 800300-800307, 800309, 800311-800314, "
    "800400-800409, 800501-800508, 800600-800605, 800700-800703, 800800")

# Tokens that the name patterns catch but that name no definition, with the reason.
NOT_DEFINITIONS = {
    "Page 1": "default page name",
    "TOLMAR_CONTROL_DEVICE": "project-file element name of a device class",
    "DANTE_DEVICE": "project-file element name",
    "DEVICE_VARNELLO": "device cache element name",
    "CAN_CONTROLLER": "project-file element name",
    "EXPANABLE_PANEL": "project-file element name (definition TOLMAR_EXPANABLE_PANEL)",
    "TOLMAR_PANEL": "project-file element name",
    "PROJECT": "project-file element name",
    "EDIT_ATTR": "project-file element name",
    "ZORVAN": "root element name",
    "SCHEDULER": "definition flag attribute",
    "MAX": "control attribute",
    "ZTolmarDeviceDefinition": "class name",
    "SystemDevice_xml": "system device file resource (settings), not a definition",
    "System Components": "library tree folder",
    "Zorvan_MicPrePanel": "control page name",
    "DEF_ID": "attribute name",
    "DEVICE_IO_CARD": "project-file element name",
    "SA_INOUT": "point element name",
    "CTL_SCHEMATIC": "project-file element name",
    "CTL_MAP": "definition attribute",
    "CONF_MAP": "definition attribute",
    "D_MAX": "parameter definition attribute",
    "DISPLAY_ORDER": "definition attribute",
    "PROCESS_PROXY": "generic protocol element name",
    "FIELD_PROXY": "generic protocol element name",
    "HARDCODE_PARAM_ID": "generic protocol element name",
    "LuaDriverProcessor": "thread name",
    "UserInput": "dialog field name",
}

# References that stay uncovered on purpose, with the reason; they are listed but do not fail the check.
KNOWN_UNCOVERED = {
    "JovXLR_Schematic_xml": "default design image of the ZWP I/O device proxy, not definition data: it is the"
                            " schematic compiler's output for that device and belongs with its netlist image",
    "JovUSB_Schematic_xml": "as JovXLR_Schematic_xml",
    "JovBT_Schematic_xml": "as JovXLR_Schematic_xml",
    "PirraAmp_Schematic_xml": "as JovXLR_Schematic_xml",
    "0x4040": "the generic boot ID of diagnostic firmware images, not a device model",
    "0x4001": "the boot ID that a Lua driver's device definition gets when it is installed, not a built-in model",
    "0x1A2B": "an example value",
    "0x7100": "Tolvek amplifier controllers: firmware prefixes only; no device class or definition in the factory ranges",
    "0x7101": "as 0x7100", "0x7102": "as 0x7100", "0x7103": "as 0x7100", "0x7104": "as 0x7100", "0x7105": "as 0x7100",
    "0x7106": "Tev processors: firmware prefix only; no device class or definition in the factory ranges",
    "0x6024": "accepted image boot ID of a board family that no device definition names",
    "0x3022": "as 0x6024",
    "TN-1": "no design device class exists for the Tolmar network bridge family, so no device definition",
    "VA-232": "no design device class exists for VA232 controllers (online proxy only), so no device definition",
}
# Category keys of the component library tree, and the libraries it shows (True: CAT1 is a manufacturer).
TREE_KEYS = set("""Zorvan Quarmi TOLMAR Z2 ZORVAN_IO VARNELLO RUV ILO TEV ZORVAN_XP PROCESSOR AUDIO_PROCESSOR
    VIDEO_PROCESSOR DANTE_INTERFACE NETWORK_ENDPOINT MIXING_DEVICE AMPLIFIER MIC SPEAKER MEDIA_CENTER CONTROL
    USER_INTERFACE NETWORK CONFERENCING SPECIAL_PURPOSE LEGACY SIGNALS AUDIO_METERS DELAYS EQUALIZERS FILTERS MIXERS
    DYNAMICS GENERATORS LOGICS CONTROLS DSP_CONCEPT SLIDERS TOGGLES METERS DIALS 3RD_PARTY_CONTROL CTL_NETWORKIO
    CTL_LOGICS CTL_PERCENTS CTL_NUMERICS CTL_BINARYS CTL_CONVERTORS CTL_FEEDBACK CTL_UI CTL_SCRIPT USER_DEFINED
    DRAWING_ELEMENTS IMAGE_ELEMENTS OTHERS HIDDEN GENERIC SUPER_USER""".split())
TREE_LIBRARIES = {
    "ZorvanControlComponentConf.xml": False, "ZorvanDSPComponentConf.xml": False, "ZorvanCTLComponentConf.xml": False,
    "ZorvanAWDSPComponentConf.xml": False, "Zorvan3rdPartyControlComponentConf.xml": False,
    "ZorvanGenericControlComponentConf.xml": False, "ZorvanSystemComponentConf.xml": True,
    "ZorvanTolmarDeviceComponentConf.xml": True, "Zorvan3rdPartyDeviceConf.xml": True,
}

# Attribute vocabularies of the definition files.
VOCABULARY = {
    "UNIT": {"dB", "ms", "Hz", "dBu", "%"},
    "COMPILE_TYPE": {"VARNELLO_DSP", "VARNELLO_TOUCH", "VARNELLO_MINI", "VARNELLO_PC", "VARNELLO_SITE_MANAGER",
                     "TOLMAR_CONTROL", "TOLMAR_DSP"},
    "FWTYPE": {"Varnello_img", "Varnello_zip", "Android_zip", "Tolmar_vod"},
    "DUPLICATE_POLICY": {"NONE", "MODULE", "CHANNEL", "AUX", "AUX_CHNL0", "CHANNEL_AUX"},
    "MINI_CONTROL_TYPE": {"MINI_CONTROL_DIAL", "MINI_CONTROL_BUTTON", "MINI_CONTROL_DIAL_BUTTON"},
    "MODTYPE": {str(n) for n in range(10)},
    "THIRD_TYPE": {"0", "1", "2", "3"},
    "THIRD_STRING_TYPE": {str(n) for n in range(7)},
}
NAME_WORDS = re.compile(r"^[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+$|^[A-Z][a-z]+(?:[A-Z][a-z0-9]+)+$")


def expand(ranges):
    ids = set()
    for part in ranges.split(","):
        first, _, last = part.strip().partition("-")
        ids.update(range(int(first), int(last or first) + 1))
    return ids


def load_definitions():
    by_id, by_name = {}, {}
    for path in sorted(glob.glob(os.path.join(RESOURCES, "definitions", "*.xml"))):
        text = open(path, encoding="utf-8").read()
        for match in re.finditer(r"<DEFINITION\b(.*?)/?>", text, re.S):
            attrs = dict(re.findall(r'(\w+)="([^"]*)"', match.group(1)))
            record = (int(attrs["ID"]), attrs.get("NAME", ""), attrs.get("DESC", ""), os.path.basename(path))
            by_id[record[0]] = record
            by_name[record[1]] = record
    return by_id, by_name


def resource_names():
    names = set()
    for path in glob.glob(os.path.join(RESOURCES, "**", "*"), recursive=True):
        if os.path.isfile(path):
            names.add(os.path.basename(path).replace(".", "_").replace("-", "_"))
    return names


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_coverage.py FOLDER")
    folder = sys.argv[1]
    by_id, by_name = load_definitions()
    resources = resource_names()
    factory = expand(FACTORY_RANGES)
    model_text = open(os.path.join(RESOURCES, "definitions", "ZorvanDeviceModelComponentConf.xml"), encoding="utf-8").read()
    boots = {int(b, 16) for b in re.findall(r'BOOT_ID="(0x[0-9A-Fa-f]+)"', model_text)}
    problems = []

    def report(where, text):
        problems.append("%s: %s" % (where, text))

    for path in sorted(glob.glob(os.path.join(folder, "*.md"))):
        doc = os.path.basename(path)
        header, previous_cells = None, None
        for number, line in enumerate(open(path, encoding="utf-8"), start=1):
            where = "%s:%d" % (doc, number)
            # Object IDs of the factory's ranges, written as IDs.
            for match in re.finditer(r"(?:object|definition) IDs? (\d+)(?: to (\d+))?", line):
                first = int(match.group(1))
                last = int(match.group(2) or first)
                for def_id in range(first, min(last, first + 300) + 1):
                    if def_id in factory and def_id not in by_id:
                        report(where, "object ID %d has no definition" % def_id)
            # "ID (`NAME`, "description")" and "ID (definition `NAME`, ...)" pairs.
            for match in re.finditer(r"\b(\d{4,7}) \((?:definition |the definition named )?[`\"]?([A-Za-z][A-Za-z0-9_]*)[`\"]?"
                                     r"(?:,? \"([^\"]+)\")?\)", line):
                def_id, name, desc = int(match.group(1)), match.group(2), match.group(3)
                if not NAME_WORDS.match(name) or name.startswith("Z") and name[1:2].isupper() and "_" not in name:
                    continue  # a class name or plain word, not a definition name
                record = by_id.get(def_id)
                if record is None:
                    if def_id in factory or name in by_name:
                        report(where, "%d (%s) has no definition" % (def_id, name))
                elif record[1] != name:
                    report(where, "%d is named %s, the text says %s" % (def_id, record[1], name))
                elif desc and record[2] != desc:
                    report(where, "%d %s is described %r, the text says %r" % (def_id, name, record[2], desc))
            # Table rows: one factory ID cell and a cell under a "definition name" / "name" column.
            if line.startswith("|"):
                cells = [c.strip() for c in line.strip().strip("|").split("|")]
                if all(re.fullmatch(r":?-+:?", c) for c in cells):
                    header = previous_cells
                elif header and len(cells) == len(header):
                    ids = [int(c) for c in cells if re.fullmatch(r"\d{5,7}", c) and int(c) in factory]
                    columns = [i for i, h in enumerate(header) if re.search(r"\bname\b", h, re.I)
                               and not re.search(r"class|file|element|tag|text|template", h, re.I)]
                    names = [cells[i].strip('"`') for i in columns]
                    names = [n for n in names if NAME_WORDS.match(n) or re.fullmatch(r"[A-Z0-9_]+", n)]
                    if len(ids) == 1 and names:
                        record = by_id.get(ids[0])
                        if record is None:
                            report(where, "table row ID %d has no definition" % ids[0])
                        elif record[1] not in names:
                            report(where, "table row: %d is named %s, the row says %s" % (ids[0], record[1], names[0]))
                previous_cells = cells
            else:
                header, previous_cells = None, None
            # Eight-character DSP module names.
            for match in re.finditer(r"[`\"]([A-Z0-9]{1,7}_+[0-9])[`\"]", line):
                name = match.group(1)
                if len(name) == 8 and name not in by_name:
                    report(where, "DSP module %s has no definition" % name)
            # Names after "definition" / "named".
            for match in re.finditer(r"(?:definition|named) [`\"]([A-Za-z][A-Za-z0-9_ ]*)[`\"]", line):
                name = match.group(1)
                if name in by_name or name in NOT_DEFINITIONS or not NAME_WORDS.match(name):
                    continue
                report(where, "definition name %s resolves to nothing" % name)
            # Boot IDs of device models.
            for match in re.finditer(r"boot IDs? (0x[0-9A-Fa-f]{4})(?: (?:to|and|or) (0x[0-9A-Fa-f]{4}))?", line):
                first = int(match.group(1), 16)
                last = int(match.group(2) or match.group(1), 16)
                for boot in range(first, min(last, first + 16) + 1):
                    if boot not in boots and "0x%04X" % boot not in KNOWN_UNCOVERED:
                        report(where, "boot ID 0x%04X has no device model" % boot)
            # Built-in resources named by the text.
            for match in re.finditer(r"[`\"]([A-Za-z][A-Za-z0-9_]*_xml)[`\"]", line):
                name = match.group(1)
                if name not in resources and name not in NOT_DEFINITIONS:
                    report(where, "resource %s does not exist" % name)

    # Attribute values that the loaders read from a fixed vocabulary; anything else silently reads as 0 or is
    # outside the set that the built-in libraries use.
    for path in sorted(glob.glob(os.path.join(RESOURCES, "definitions", "*.xml"))):
        text = open(path, encoding="utf-8").read()
        for attribute, allowed in VOCABULARY.items():
            for value in sorted(set(re.findall(r'\b%s="([^"]*)"' % attribute, text))):
                if value not in allowed:
                    report(os.path.basename(path), "%s=%r is not one of %s" % (attribute, value, sorted(allowed)))

    # Category keys of the libraries that the component library tree shows: a key outside the tree's table is
    # shown as raw text at the end. Devices and system components carry a manufacturer in CAT1.
    for file_name, by_maker in TREE_LIBRARIES.items():
        text = open(os.path.join(RESOURCES, "definitions", file_name), encoding="utf-8").read()
        for match in re.finditer(r"<DEFINITION\b(.*?)/?>", text, re.S):
            attrs = dict(re.findall(r'(\w+)="([^"]*)"', match.group(1)))
            if "HIDDEN" in (attrs.get("CAT1"), attrs.get("CAT2")) or attrs.get("HIDDEN") == "TRUE":
                continue  # not shown
            keys = [attrs.get("CAT2")] if by_maker else [attrs.get("CAT1"), attrs.get("CAT2")]
            for key in keys:
                if key and key not in TREE_KEYS:
                    report(file_name, "%s (%s) has the category key %s, which the library tree does not know"
                           % (attrs.get("NAME"), attrs.get("ID"), key))

    # Names that the libraries use among themselves: device models list device definition names.
    model_file = os.path.join(RESOURCES, "definitions", "ZorvanDeviceModelComponentConf.xml")
    for match in re.finditer(r"<DEFINITION\b(.*?)/?>", open(model_file, encoding="utf-8").read(), re.S):
        attrs = dict(re.findall(r'(\w+)="([^"]*)"', match.group(1)))
        for key, value in attrs.items():
            if re.fullmatch(r"T_\d+", key) and not any(value + s in by_name for s in ("", "-N", "-ND")):
                report(model_file, "model %s lists %s, which is no definition" % (attrs.get("NAME"), value))

    seen, unexplained = set(), 0
    for line in problems:
        if line in seen:
            continue
        seen.add(line)
        reason = next((why for key, why in KNOWN_UNCOVERED.items() if re.search(r"\b%s\b" % re.escape(key), line)), None)
        if reason:
            print("%s  [known: %s]" % (line, reason))
        else:
            unexplained += 1
            print(line)
    print("%d uncovered references, %d of them unexplained (%d definitions, %d resources checked against)"
          % (len(seen), unexplained, len(by_id), len(resources)))
    return 1 if unexplained else 0


if __name__ == "__main__":
    sys.exit(main())
