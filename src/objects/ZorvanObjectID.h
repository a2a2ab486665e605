#pragma once

#include <cstdint>

// The object ID: the kind of an object, equal to the ID of its definition record and
// written as DEF_ID. Signed 32-bit (a negative ID is written with a minus sign).
using ZorvanObjectID = int32_t;

// "No object" for object IDs, GUI object IDs, DEF_ID values and definition IDs.
constexpr ZorvanObjectID Z_OBJECT_ID_NONE = 9999999;

// Object IDs that the object model itself refers to by number.
constexpr ZorvanObjectID Z_OBJECT_ID_IO = 80000;
constexpr ZorvanObjectID Z_OBJECT_ID_LINK = 90000;
constexpr ZorvanObjectID Z_OBJECT_ID_IO_TYPE_BASE = 280000; // + ZorvanIOType
constexpr ZorvanObjectID Z_OBJECT_ID_LINK_TYPE_BASE = 290000;
constexpr ZorvanObjectID Z_OBJECT_ID_COMPONENT_EDITING_ATTRIBUTES = 231000;
constexpr ZorvanObjectID Z_OBJECT_ID_CONTAINER_EDITING_ATTRIBUTES = 231001;
constexpr ZorvanObjectID Z_OBJECT_ID_DSP_COMPONENT_EDITING_ATTRIBUTES = 231002;
constexpr ZorvanObjectID Z_OBJECT_ID_GUI_IO = 500100;
constexpr ZorvanObjectID Z_OBJECT_ID_GUI_LINK = 500200;

// Broad kinds of object, by ID range (C_objectKindRanges in objects/ZObjectIDTable.h); a
// caller that creates objects from outside input (a DEF_ID read from a file) names the kinds
// it accepts, as a mask of these bits.
enum ZorvanObjectKind : uint32_t
{
    Z_OBJECT_KIND_NONE = 0,
    Z_OBJECT_KIND_COMPONENT = 1u << 0,          // modules, system components, drawing items, widgets,
                                                // presets, schedules, control-logic blocks
    Z_OBJECT_KIND_POINT = 1u << 1,              // connection points
    Z_OBJECT_KIND_LINK = 1u << 2,               // wires
    Z_OBJECT_KIND_CONTAINER = 1u << 3,          // schematics, panels and the project list containers
    Z_OBJECT_KIND_DEVICE = 1u << 4,             // console devices, device models, Dante and Lua devices
    Z_OBJECT_KIND_EDITOR = 1u << 5,             // editors and the control display (context: a container)
    Z_OBJECT_KIND_MODULE_DATA = 1u << 6,        // module preset, 3rd-party control list
    Z_OBJECT_KIND_EDITING_ATTRIBUTES = 1u << 7, // editor positions of components and containers
    Z_OBJECT_KIND_PROXY = 1u << 8,              // device and parameter proxies (context: a device ID record)
    Z_OBJECT_KIND_PHYSICAL_DEVICE = 1u << 9,    // devices found online (context: a device proxy)
    Z_OBJECT_KIND_GUI = 1u << 10,               // GUI twins (context: the model object)
    Z_OBJECT_KIND_OPTION_CARD = 1u << 11,       // I/O boards (context: the board definition)

    // What a design file may hold as the child of a container.
    Z_OBJECT_KIND_DESIGN = Z_OBJECT_KIND_COMPONENT | Z_OBJECT_KIND_CONTAINER | Z_OBJECT_KIND_DEVICE,
    Z_OBJECT_KIND_ANY = 0xFFFFFFFFu
};
