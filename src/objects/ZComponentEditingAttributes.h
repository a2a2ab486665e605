#pragma once
// How an editor window was last laid out: position and size of its panel and its zoom
// scale, saved with its owner as an EDIT_ATTR element.
#include "objects/ZBaseObject.h"
#include "objects/ZFieldLevel.h"

class ZComponentEditingAttributes : public ZFieldLevel<ZComponentEditingAttributes, ZBaseObject>
{
public:
    ZComponentEditingAttributes();
    ~ZComponentEditingAttributes() override;

    // X, Y, WIDTH, HEIGHT and SCALE; a clone keeps its own.
    static const ZFieldList<ZComponentEditingAttributes> C_fields;

    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    double scale = 1.0;

    static const juce::String C_elementName; // "EDIT_ATTR"

private:
    JUCE_DECLARE_NON_COPYABLE(ZComponentEditingAttributes)
};

// The editing attributes a container owns (object ID 231001).
class ZContainerEditingAttributes : public ZComponentEditingAttributes
{
public:
    ZContainerEditingAttributes();
    ~ZContainerEditingAttributes() override;
};
