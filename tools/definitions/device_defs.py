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


def _of_class(class_ids, rows):
    """The rows of a device table, each checked to be an ID the object factory builds that class for."""
    ids = set(class_ids)
    for row in rows:
        if row[0] not in ids:
            raise ValueError("device ID %d is not an ID of its class in the object ID table" % row[0])
    return rows


# Each device with its kind: (definition ID, ...). Saved projects name devices by ID: a row never changes,
# and a new device appends a row (tools/definitions/README.md).
# (ID, shape, model key, processor)
VARNELLO_DSP_DEVICES = _of_class(VARNELLO_DSP_IDS, [
    (700000, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700001, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700002, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700003, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700004, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700005, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700006, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700007, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700008, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700009, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700010, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700011, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700012, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700013, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700014, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700015, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700016, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700017, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700018, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700019, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700020, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700021, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700022, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700023, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700024, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700025, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700026, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700027, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700028, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700029, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700030, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700031, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700032, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700033, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700034, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700035, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700036, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700037, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700038, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700039, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700050, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700051, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700052, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700053, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700054, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700055, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700056, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700071, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700072, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700073, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700074, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700075, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700076, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700077, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700078, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700079, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700080, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700081, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700082, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700083, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700084, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700085, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700086, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700087, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700088, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700089, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700090, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700091, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700092, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700093, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700150, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700151, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700152, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700153, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700154, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700155, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700156, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700157, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700158, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700159, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700160, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700161, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700162, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700163, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700202, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700203, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700204, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700205, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700206, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700207, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700208, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700209, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700250, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700251, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700252, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700253, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700254, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700255, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700256, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700257, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700258, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700259, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700260, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700261, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700262, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700263, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700264, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700265, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700266, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700267, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700268, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700270, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700271, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700300, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700352, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700353, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700354, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700355, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700356, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700357, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700358, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700359, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700360, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700367, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700368, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700369, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700370, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700371, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700372, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700373, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700374, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700375, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700376, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700377, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700378, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700379, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700380, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700381, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700402, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700403, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700404, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700405, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700406, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700407, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700453, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700454, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700455, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700456, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700457, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700458, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700459, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700460, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700461, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700462, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700463, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700464, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700465, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700466, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700467, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700468, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700469, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700470, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700471, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700472, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700473, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700474, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700475, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700476, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700477, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700478, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700479, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700481, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700500, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700550, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700610, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700611, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700612, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700613, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700614, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700615, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700616, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700617, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700618, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700619, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700620, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700621, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700622, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700623, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700624, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700625, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700626, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700627, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700628, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700629, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700630, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700800, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700801, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700802, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700803, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700804, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700805, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700806, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700807, "220", "VAR_DSP", "VARNELLO_DSP_C"), (700808, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700809, "440", "VAR_DSP", "VARNELLO_DSP_A"), (700810, "880", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700811, "1208", "VAR_DSP", "VARNELLO_DSP_C"), (700812, "1616", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700813, "220", "VAR_DSP", "VARNELLO_DSP_A"), (700814, "480", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700815, "440", "VAR_DSP", "VARNELLO_DSP_C"), (700816, "880", "VAR_DSP2", "VARNELLO_DSP_D"),
    (700817, "1208", "VAR_DSP", "VARNELLO_DSP_A"), (700818, "1616", "VAR_DSP2", "VARNELLO_DSP_B"),
    (700819, "220", "VAR_DSP", "VARNELLO_DSP_C"), (701204, "480", "VAR_DSP2", "VARNELLO_DSP_D"),
])
# (ID, card slots, model key, processor)
TOLMAR_DSP_DEVICES = _of_class(TOLMAR_DSP_IDS, [
    (700700, 6, "TOLMAR_DSP", "TOLMAR_DSP_1"), (700701, 8, "TOLMAR_DSP2", "TOLMAR_DSP_2"),
    (701001, 16, "TOLMAR_DSP", "TOLMAR_DSP_3"), (702100, 24, "TOLMAR_DSP2", "TOLMAR_DSP_4"),
    (702101, 6, "TOLMAR_DSP", "TOLMAR_DSP_S"), (702102, 8, "TOLMAR_DSP2", "TOLMAR_DSP_1"),
    (702103, 16, "TOLMAR_DSP", "TOLMAR_DSP_2"), (702104, 24, "TOLMAR_DSP2", "TOLMAR_DSP_3"),
    (702105, 6, "TOLMAR_DSP", "TOLMAR_DSP_4"), (701008, 8, "TOLMAR_DSP2", "TOLMAR_DSP_S"),
    (701009, 16, "TOLMAR_DSP", "TOLMAR_DSP_1"), (701010, 24, "TOLMAR_DSP2", "TOLMAR_DSP_2"),
    (701011, 6, "TOLMAR_DSP", "TOLMAR_DSP_3"), (701016, 8, "TOLMAR_DSP2", "TOLMAR_DSP_4"),
    (701017, 16, "TOLMAR_DSP", "TOLMAR_DSP_S"), (701018, 24, "TOLMAR_DSP2", "TOLMAR_DSP_1"),
    (701019, 6, "TOLMAR_DSP", "TOLMAR_DSP_2"), (701020, 8, "TOLMAR_DSP2", "TOLMAR_DSP_3"),
    (701022, 16, "TOLMAR_DSP", "TOLMAR_DSP_4"), (701024, 24, "TOLMAR_DSP2", "TOLMAR_DSP_S"),
    (701027, 6, "TOLMAR_DSP", "TOLMAR_DSP_1"), (701033, 8, "TOLMAR_DSP2", "TOLMAR_DSP_2"),
    (701034, 16, "TOLMAR_DSP", "TOLMAR_DSP_3"), (701035, 24, "TOLMAR_DSP2", "TOLMAR_DSP_4"),
    (701100, 6, "TOLMAR_DSP", "TOLMAR_DSP_S"), (701101, 8, "TOLMAR_DSP2", "TOLMAR_DSP_1"),
    (701102, 16, "TOLMAR_DSP", "TOLMAR_DSP_2"), (701200, 24, "TOLMAR_DSP2", "TOLMAR_DSP_3"),
    (701201, 6, "TOLMAR_DSP", "TOLMAR_DSP_4"), (701202, 8, "TOLMAR_DSP2", "TOLMAR_DSP_S"),
    (701203, 16, "TOLMAR_DSP", "TOLMAR_DSP_1"), (702200, 24, "TOLMAR_DSP2", "TOLMAR_DSP_2"),
    (702201, 6, "TOLMAR_DSP", "TOLMAR_DSP_3"), (702210, 8, "TOLMAR_DSP2", "TOLMAR_DSP_4"),
])
# (ID, channels, watts a channel)
AMPLIFIER_DEVICES = _of_class(AMPLIFIER_IDS, [
    (701037, 2, 250), (701038, 4, 250), (701039, 4, 500), (701040, 2, 250), (701041, 4, 250), (701042, 4, 500),
    (701043, 2, 250), (701044, 4, 250), (701045, 4, 500),
])
# (ID, model key: the board variant, audio channels)
ZWPIO_DEVICES = _of_class(ZWPIO_IDS, [
    (700852, "TOLMAR_ZWPIO", 2), (700853, "TOLMAR_ZWPIO_BT", 4), (700854, "TOLMAR_ZWPIO_USB", 2),
    (700855, "TOLMAR_ZWPIO", 4), (700856, "TOLMAR_ZWPIO_BT", 2), (700857, "TOLMAR_ZWPIO_USB", 4),
    (700858, "TOLMAR_ZWPIO", 2), (700859, "TOLMAR_ZWPIO_BT", 4), (700860, "TOLMAR_ZWPIO_USB", 2),
    (700861, "TOLMAR_ZWPIO", 4), (700862, "TOLMAR_ZWPIO_BT", 2), (700863, "TOLMAR_ZWPIO_USB", 4),
    (700864, "TOLMAR_ZWPIO", 2), (700865, "TOLMAR_ZWPIO_BT", 4), (700866, "TOLMAR_ZWPIO_USB", 2),
    (700867, "TOLMAR_ZWPIO", 4), (701023, "TOLMAR_ZWPIO_BT", 2), (701025, "TOLMAR_ZWPIO_USB", 4),
    (701028, "TOLMAR_ZWPIO", 2), (701030, "TOLMAR_ZWPIO_BT", 4), (705000, "TOLMAR_ZWPIO_USB", 2),
    (705001, "TOLMAR_ZWPIO", 4),
])
# (ID, audio channels, processor, master board shape)
RARUZOVIRU_DEVICES = _of_class(RARUZOVIRU_IDS, [
    (701500, 8, "RARUZOVIRU_DSPC", "8X8"), (701501, 16, "RARUZOVIRU_ZR", "16X16"),
])
# (ID, inputs, outputs, maker)
DANTE_3RD_PARTY_DEVICES = _of_class(DANTE_3RD_PARTY_IDS, [
    (900001, 2, 2, "Acme Audio"), (900002, 2, 0, "Northfield"), (900003, 0, 2, "Kestrel Systems"),
    (900004, 4, 4, "Acme Audio"), (900005, 8, 8, "Northfield"), (900006, 16, 16, "Kestrel Systems"),
])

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
    shapes = {shape[0]: shape for shape in shapes}
    for k, (def_id, shape, model_key, processor) in enumerate(VARNELLO_DSP_DEVICES):
        suffix, ni, no, master = shapes[shape]
        e = _device(def_id, "VD-%s-%d" % (suffix, def_id), "Varnello DSP processor %s x %s" % (ni, no), "VARNELLO", "DSP",
                    model_key, order=3000 + k)
        e.set("PROCESSOR", processor)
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
    for k, (def_id, slots, model_key, processor) in enumerate(TOLMAR_DSP_DEVICES):
        e = _device(def_id, "TD-%d-%d" % (slots, def_id), "Tolmar DSP processor, %d card slots" % slots, "TOLMAR", "DSP",
                    model_key, order=4100 + k)
        e.set("PROCESSOR", processor)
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
    for k, (def_id, ch, watts) in enumerate(AMPLIFIER_DEVICES):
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
    for k, (def_id, model_key, channels) in enumerate(ZWPIO_DEVICES):
        e = _device(def_id, "TW-%d" % def_id, "Tolmar wall panel I/O", "TOLMAR", "WALL_PANEL", model_key, order=4400 + k)
        e.set("PROCESSOR", "TOLMAR_ZWPIO")
        e.set("MASTER_IO_CARD", "ZWPIO_MASTER_%s" % ("2X2" if channels == 2 else "4X4"))
        e.set("PHYSICAL_MODEL", "TW-%d" % (4 if channels == 2 else 8))
        e.set("CHILD", CHILD_ZWPIO)
        e.set("CAN", True)
        _dsp_counts(e, channels, channels, 2, 2)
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
    for k, (def_id, channels, processor, master) in enumerate(RARUZOVIRU_DEVICES):
        e = _device(def_id, "RZ-%d-%d" % (channels, def_id), "Raruzoviru DSP processor", "RARUZOVIRU", "DSP",
                    "RARUZOVIRU", order=4600 + k)
        e.set("PROCESSOR", processor)
        e.set("MASTER_IO_CARD", "RARUZOVIRU_MASTER_%s" % master)
        e.set("IOCARD_CONFIGURABLE", True)
        e.set("IOCARD_MAX", 6)
        e.set("SLOT_TYPE", "RZV_AIN4 RZV_AOUT4 RZV_AIN8 RZV_AOUT8 RZV_GPI8 RZV_GPO8 RZV_AESIN2 RZV_AESOUT2")
        e.set("PHYSICAL_MODEL", "RZ-%d" % channels)
        e.set("CHILD", CHILD_RARUZOVIRU)
        _dsp_counts(e, channels, channels, 4, 4)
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
    # The user-defined device, then three of the maker's own products without a DSP design; each with its
    # generic protocol.
    generic = {701004: ("GENERIC_DEVICE", "User Defined Device", "Generic", 2000000),
               701006: ("SERIAL_CONVERTER", "Serial converter", "Zorvan", 2000001),
               701007: ("ETHERNET_SWITCH", "Ethernet switch", "Zorvan", 2000002),
               701036: ("LOUDSPEAKER", "Loudspeaker", "Zorvan", 2000003)}
    # The Ethernet switch's block has the network port (an in/out port takes any number of
    # network cables); the other three a serial port.
    master = {701007: "ETHERNET_PORT"}
    for k, def_id in enumerate(GENERIC_IDS):
        name, desc, maker, protocol = generic[def_id]
        e = _device(def_id, name, desc, "3RD_PARTY", "GENERIC", None, manufacturer=maker, order=5000 + k)
        e.set("MASTER_IO_CARD", master.get(def_id, "CON_RS232"))
        e.set("CTL_DRIVER_TYPE", 0)
        e.set("CTL_PCOL", protocol)
        out.append(e)
    for k, def_id in enumerate(THIRD_PARTY_IDS):
        e = _device(def_id, "3RD_PARTY_DEVICE", "3rd Party Device", "3RD_PARTY", "DEVICE", None,
                    manufacturer="3rd Party", order=5100 + k)
        e.set("MASTER_IO_CARD", "CON_RS232")
        out.append(e)
    for k, (def_id, ni, no, maker) in enumerate(DANTE_3RD_PARTY_DEVICES):
        e = _device(def_id, "DANTE_%dX%d_%d" % (ni, no, def_id), "Dante device %d x %d" % (ni, no), "DANTE", "3RD_PARTY",
                    None, manufacturer=maker, order=5200 + k)
        e.set("MASTER_IO_CARD", "DNT_AIN4" if ni else "DNT_AOUT4")
        e.set("DANTE", True)
        e.set("DANTE_DEFAULT_TYPE", "DANTE_16_48K DANTE_16_96K")
        out.append(e)
    return out


def varnello_library():
    """Earlier Varnello-family definitions (200000-200238), kept so that older designs open."""
    out = []
    # Each kind with its own IDs; the set is closed: these IDs only ever open older designs.
    kinds = [("VARNELLO_DSP", "DSP", "VAR_DSP", "200000-200099"), ("VARNELLO_MINI", "MINI", "VAR_MINI", "200100-200139"),
             ("VARNELLO_TOUCH", "TOUCH", "VAR_TOUCH", "200140-200179"),
             ("VARNELLO_PC", "PC", "VAR_PC", "200180-200209"), ("VARNELLO_SITE_MANAGER", "SM", "VAR_SM", "200210-200224"),
             ("TOLMAR_CONTROL", "TC", "TOLMAR_CTL", "200225-200234"), ("", "TOOL", "CONSOLE", "200235-200238")]
    shapes = [(4, 4), (8, 8), (12, 8), (16, 16)]
    for compile_type, short, model_key, ids in kinds:
        for k, def_id in enumerate(expand(ids)):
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
    return out
