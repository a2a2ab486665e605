#include "app/dialogs/ZDialogTables.h"

#include "core/ZSystemSetting.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

namespace ZDialogTables
{
void ZpaintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected)
{
    if (selected)
        g.fillAll(juce::Colours::lightblue);
    else if (row % 2 == 1)
    {
        g.setColour(juce::Colour(0xFFEEEEEEu));
        g.fillRect(0, 0, width, height);
    }
}

void ZpaintCellLines(juce::Graphics& g, int width, int height)
{
    g.setColour(juce::Colours::grey);
    g.fillRect(0, height - 1, width, 1);
    g.fillRect(width - 1, 0, 1, height);
}

void ZpaintCellText(juce::Graphics& g, const juce::String& text, int width, int height, bool centred)
{
    if (text.isEmpty())
        return;
    g.setColour(juce::Colours::grey);
    g.drawText(text, 2, 0, width - 4, height,
               centred ? juce::Justification::centred : juce::Justification::topLeft, true);
}

void ZaddColumns(juce::TableHeaderComponent& header, std::initializer_list<Column> columns)
{
    const int flags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable |
                      juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu;
    for (const auto& c : columns)
    {
        header.addColumn(ZLabelText::ZgetLabelText(c.label), c.id, c.width, c.minimum, -1, flags);
        if (c.hidden)
            header.setColumnVisible(c.id, false);
    }
}

bool ZtargetWithExtension(const juce::File& chosen, const juce::String& extension, juce::File& target)
{
    target = chosen;
    if (chosen == juce::File() || chosen.hasFileExtension(extension))
        return true;
    target = chosen.getSiblingFile(chosen.getFileName() + extension);
    if (!target.exists())
        return true;
    // "The following files already exists in the directory" ... "Do you want to replace it?"
    return ZMessageBox::ZshowYesNoMessage(ZLiteral::ZgetLiteral(208) + "\"" + target.getFileName() + "\"\n" +
                                          ZLiteral::ZgetLiteral(199));
}

void ZexportWorkbook(const juce::String& chooserTitle, int successMessage, int errorMessage,
                     const std::function<bool(const juce::File&)>& generate)
{
    auto& settings = ZSystemSetting::C_Singleton;
    juce::File chosen;
    if (!ZMessageBox::ZchooseFileToSave(chooserTitle, settings.lastUsedFolder, "*.xlsx", chosen))
        return;
    settings.lastUsedFolder = chosen.getParentDirectory();
    juce::File target;
    if (!ZtargetWithExtension(chosen, ".xlsx", target))
        return;
    if (target != juce::File() && generate(target))
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(successMessage) + target.getFullPathName());
    else
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(errorMessage));
}
} // namespace ZDialogTables
