#pragma once
// The pins and wires of a control-logic schematic: logic, numeric and byte-stream signals.
#include "gui/foundation/ZGUIIO.h"
#include "gui/canvas/ZGUISchematicLink.h"

class ZGUICTLIO : public ZGUIIO
{
public:
    explicit ZGUICTLIO(ZComponent* model) : ZGUIIO(model)
    {
        pinWidth = 15;
        pinHeight = 10;
    }
};

// A pin drawn with the outline of its signal kind.
class ZGUICTLSignalIO : public ZGUICTLIO
{
public:
    enum Kind
    {
        logic,
        numeric,
        byteStream
    };
    ZGUICTLSignalIO(ZComponent* model, Kind pinKind) : ZGUICTLIO(model), kind(pinKind) {}
    bool ZgetPinShape(juce::Path& shape, juce::Colour& colour) const override;

    const Kind kind;
};

class ZGUICTLLogicIO : public ZGUICTLSignalIO
{
public:
    explicit ZGUICTLLogicIO(ZComponent* model) : ZGUICTLSignalIO(model, logic) {}
};

class ZGUICTLNumericIO : public ZGUICTLSignalIO
{
public:
    explicit ZGUICTLNumericIO(ZComponent* model) : ZGUICTLSignalIO(model, numeric) {}
};

class ZGUICTLByteStreamIO : public ZGUICTLSignalIO
{
public:
    explicit ZGUICTLByteStreamIO(ZComponent* model) : ZGUICTLSignalIO(model, byteStream) {}
};

// Wires: dark blue, orange and 4 px while wholly selected, red and 4 px while shown in a loop.
class ZGUICTLLink : public ZGUISchematicLink
{
public:
    explicit ZGUICTLLink(ZComponent* model);
};

class ZGUICTLLogicLink : public ZGUICTLLink
{
public:
    using ZGUICTLLink::ZGUICTLLink;
};

class ZGUICTLNumericLink : public ZGUICTLLink
{
public:
    using ZGUICTLLink::ZGUICTLLink;
};

class ZGUICTLByteStreamLink : public ZGUICTLLink
{
public:
    using ZGUICTLLink::ZGUICTLLink;
};
