#pragma once
// One input of the Lua driver document fuzz target, shared with the replay test of the GUI build.
// Reads the bytes before the first NUL as a Lua driver document (its LIBRARY element, or the root
// when that is the LIBRARY), then plays the bytes after it as the edits the driver form and the
// script editor make: texts, counts, parameter names and defaults, the script, a default page.
// The document is cloned, listed on the property sheet and signed; what it saves must read back
// and save the same text. With the GUI, the same edits are then typed into the driver form and
// the script editor (boxes, count and type choices, added rows, script text) on the document,
// painted after each.
#include "ZFuzzByteReader.h"
#include "core/ZInputText.h"
#include "definitions/generic/ZGenericParameterIDDescription.h"
#include "model/containers/ZLuaDriverContainer.h"
#include "objects/ZPropertyDataList.h"
#ifdef Z_FUZZ_GUI
#include "gui/lists/ZLuaDriverEditor.h"
#include "gui/lists/ZLuaDriverScriptEditor.h"
#endif

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace zfuzzluadoc
{

inline const juce::XmlElement* libraryOf(const juce::XmlElement& root)
{
    if (root.getTagName().equalsIgnoreCase("LIBRARY"))
        return &root;
    for (auto* child : root.getChildIterator())
        if (child->getTagName().equalsIgnoreCase("LIBRARY"))
            return child;
    return nullptr;
}

inline std::unique_ptr<ZLuaDriverContainer> loadDocument(const juce::XmlElement& root)
{
    const auto* library = libraryOf(root);
    if (library == nullptr)
        return nullptr;
    auto document = std::make_unique<ZLuaDriverContainer>();
    document->ZobjectInitialize();
    juce::XmlElement copy(*library);
    if (!document->ZloadXML(&copy))
        return nullptr;
    return document;
}

inline juce::String saveDocument(ZLuaDriverContainer& document)
{
    juce::MemoryOutputStream out;
    if (!document.ZwriteDriverFile(&out))
        __builtin_trap(); // writing to memory does not fail
    return out.toUTF8();
}

inline void edit(ZLuaDriverContainer& document, ZFuzzByteReader& in)
{
    auto& d = document.driverDefinition;
    switch (in.byte() % 10)
    {
    case 0: d.name = in.text(); break;
    case 1: document.ZsetDriverDescription(in.text()); break;
    case 2:
        d.manufacturer = in.text();
        d.category1 = d.manufacturer;
        break;
    case 3: document.ZsetDriverVersion(in.text()); break;
    case 4: document.ZsetDriverCat2(in.text()); break;
    case 5: document.ZsetDriverAuthor(in.text()); break;
    case 6:
    {
        juce::uint16* counts[] = {&d.numIn, &d.numOut, &d.numNetIn, &d.numNetOut};
        *counts[in.byte() % 4] = (juce::uint16) in.byte();
        d.dante = d.numNetIn != 0 || d.numNetOut != 0;
        break;
    }
    case 7:
    {
        const size_t row = in.byte();
        const bool name = (in.byte() & 1) != 0;
        const juce::String text = in.text();
        if (row < d.deviceParameters.size() && d.deviceParameters[row] != nullptr)
            (name ? d.deviceParameters[row]->NAME : d.deviceParameters[row]->DEFAULT) = text;
        break;
    }
    case 8: d.script = in.text(); break;
    default: document.ZcreateDefaultChild(); break;
    }
}

#ifdef Z_FUZZ_GUI
inline void paintForm(juce::Component& c)
{
    const int w = juce::jmin(c.getWidth(), 900), h = juce::jmin(c.getHeight(), 1200);
    if (w > 0 && h > 0)
        juce::ignoreUnused(c.createComponentSnapshot({0, 0, w, h}));
}

// A text typed into a box of the form and committed with Return or by leaving the box.
inline void typeInto(ZLuaDriverEditor& form, juce::TextEditor& box, const juce::String& text, bool leave)
{
    box.setText(text, false);
    if (leave)
        form.textEditorFocusLost(box);
    else
        form.textEditorReturnKeyPressed(box);
}

inline void choose(ZLuaDriverEditor& form, juce::ComboBox* box, uint8_t pick)
{
    if (box == nullptr || box->getNumItems() == 0)
        return;
    box->setSelectedItemIndex(pick % box->getNumItems(), juce::dontSendNotification);
    form.comboBoxChanged(box);
}

// The edits as a person makes them in the driver form and the script editor.
inline void editThroughForm(ZLuaDriverContainer& document, ZFuzzByteReader in)
{
    ZLuaDriverEditor form(&document);
    form.setBounds(0, 0, 800, 1000);
    form.ZupdateUIWithContainer();
    ZLuaDriverScriptEditor script(&document);
    script.setBounds(0, 0, 800, 1000);
    script.ZupdateUIWithContainer();
    paintForm(form);
    for (int n = 0; in.more() && n < 32; ++n)
    {
        const int kind = in.byte() % 10;
        if (kind < 6)
        {
            const bool leave = (in.byte() & 1) != 0;
            typeInto(form, form.ZgetTextBox((ZLuaDriverEditor::TextBox) kind), in.text(), leave);
        }
        else if (kind == 6)
        {
            const int which = in.byte() % ZLuaDriverEditor::countBoxCount;
            choose(form, &form.ZgetCountBox((ZLuaDriverEditor::CountBox) which), in.byte());
        }
        else if (kind == 7)
        {
            const int row = in.byte();
            const uint8_t what = in.byte();
            const juce::String text = in.text();
            if (row < form.ZgetRowCount())
            {
                if (what % 3 == 2)
                    choose(form, form.ZgetRowTypeBox(row), (uint8_t) text.length());
                else if (auto* box = what % 3 == 0 ? form.ZgetRowNameBox(row) : form.ZgetRowDefaultBox(row))
                    typeInto(form, *box, text, (what & 4) != 0);
            }
        }
        else if (kind == 8)
        {
            const juce::String text = in.text();
            script.scriptDocument.insertText(juce::jmin(script.scriptDocument.getNumCharacters(), (int) text.length()),
                                             text);
            script.ZupdateUIWithContainer();
            paintForm(script);
        }
        else
            form.buttonClicked(&form.ZgetAddButton());
        paintForm(form);
    }
}
#endif

inline void check(const uint8_t* data, size_t size)
{
    const auto* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t xmlSize = end == nullptr ? size : (size_t) (end - data);
    auto root = ZInputText::ZparseXMLBytes(data, xmlSize);
    if (root == nullptr)
        return;
    auto document = loadDocument(*root);
    if (document == nullptr)
        return;
    ZFuzzByteReader in{data + xmlSize, size - xmlSize};
    in.byte(); // the NUL
#ifdef Z_FUZZ_GUI
    const ZFuzzByteReader edits = in;
#endif
    for (int n = 0; in.more() && n < 32; ++n)
        edit(*document, in);
#ifdef Z_FUZZ_GUI
    editThroughForm(*document, edits);
#endif

    ZLuaDriverContainer clone;
    clone.ZobjectInitialize();
    document->ZcontainerClone(&clone);
    ZPropertyDataList properties;
    document->ZloadPropertyAttributes(properties, true, false);
    (void) ZLuaDriverContainer::ZcomputeSignature(document->driverDefinition);

    const juce::String saved = saveDocument(*document);
    auto again = ZInputText::ZparseXMLText(saved);
    auto reread = again != nullptr ? loadDocument(*again) : nullptr;
    if (reread == nullptr)
        __builtin_trap(); // a saved document always reads back
    if (saveDocument(*reread) != saved)
        __builtin_trap(); // and saves the same text
}
} // namespace zfuzzluadoc

inline void ZfuzzLuaDriverDocumentOne(const uint8_t* data, size_t size)
{
    zfuzzluadoc::check(data, size);
}
