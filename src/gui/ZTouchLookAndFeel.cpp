#include "gui/ZTouchLookAndFeel.h"

#include "core/ZLogger.h"

const juce::String ZTouchLookAndFeel::C_preferredFonts[7][3] = {
    {"Avenir", "Arial Unicode MS", "Arial"},
    {"Arial Unicode MS", "Hiraqino Sans GB", "Hannotate SC"},
    {"Arial Unicode MS", "Hiraqino Sans GB", "Hannotate SC"},
    {"Arial", "Courier New", "Times New Roman"},
    {"Arial", "Times New Roman", "Courier"},
    {"Arial", "Times New Roman", "Courier"},
    {"Arial", "Times New Roman", "Courier"},
};

namespace
{
void setColours(juce::LookAndFeel& lookAndFeel, std::initializer_list<std::pair<int, juce::uint32>> colours)
{
    for (const auto& [id, argb] : colours)
        lookAndFeel.setColour(id, juce::Colour(argb));
}
} // namespace

ZTouchLookAndFeel::ZTouchLookAndFeel()
{
    setColours(*this,
               {
                   {0x1000b00, 0xff000000}, {0x1000c00, 0xff000000}, {0x1000f00, 0xff000000}, {0x1000e00, 0xff002d9c},
                   {0x1000a00, 0xffffffff}, {0x1000700, 0xff001141}, {0x1000600, 0xffffffff}, {0x1000100, 0xff001141},
                   {0x1000103, 0xffffffff}, {0x1000102, 0xffffffff}, {0x1000200, 0xff000000}, {0x1000205, 0xff000000},
                   {0x1000206, 0xff000000}, {0x1000202, 0xffffffff}, {0x1000203, 0xff002d9c}, {0x1000201, 0xffffffff},
                   {0x1000204, 0xffffffff}, {0x1006502, 0xffffffff}, {0x1006501, 0xffffffff}, {0x1001300, 0xff002d9c},
                   {0x1001310, 0xff001141}, {0x1000400, 0xff0043ce},
               });
    zpickTypeface("ZTouchLookAndFeel::ZTouchLookAndFeel");
}

ZTouchLookAndFeel::~ZTouchLookAndFeel() = default;

void ZTouchLookAndFeel::zpickTypeface(const char* logPrefix)
{
    const int language = ZSystemSetting::C_Singleton.language;
    typefaceName = {};
    const juce::StringArray installed = juce::Font::findAllTypefaceNames();
    if (installed.isEmpty() || language < 0 || language >= 7)
        return;
    for (const auto& name : C_preferredFonts[language])
    {
        if (!installed.contains(name, false))
            continue;
        ZLogger::Zlog(ZLOG_INFO, juce::String(logPrefix) + ": Pick preferred font for language :" +
                                     juce::String(language) + " Font name :" + name);
        typefaceName = name;
        setDefaultSansSerifTypefaceName(typefaceName);
        return;
    }
}

juce::Font ZTouchLookAndFeel::zfont(float height) const
{
    if (typefaceName.isEmpty())
        return juce::Font(height);
    return juce::Font(typefaceName, height, juce::Font::plain);
}

juce::Font ZTouchLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    return zfont(28.0f);
}
juce::Font ZTouchLookAndFeel::getPopupMenuFont()
{
    return zfont(28.0f);
}
juce::Font ZTouchLookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return zfont(28.0f);
}
juce::Font ZTouchLookAndFeel::getLabelFont(juce::Label&)
{
    return zfont(28.0f);
}

void ZTouchLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    const int width = box.getWidth();
    const int height = box.getHeight();
    label.setBounds(height, 0, width - 2 * height, height);
}

ZTouchLookAndFeel_V2::ZTouchLookAndFeel_V2()
{
    setColours(*this,
               {
                   {0x1000b00, 0x50505050}, {0x1000c00, 0xff000000}, {0x1000f00, 0xff000000}, {0x1000e00, 0xffffffff},
                   {0x1000a00, 0xffffffff}, {0x1000700, 0xff202020}, {0x1000600, 0xffffffff}, {0x1000900, 0xff404040},
                   {0x1000100, 0xff000000}, {0x1000103, 0xff7b68ee}, {0x1000102, 0xff7b68ee}, {0x1000200, 0xff000000},
                   {0x1000205, 0xff505050}, {0x1000206, 0xff505050}, {0x1000202, 0xffffffff}, {0x1000203, 0xff002d9c},
                   {0x1000201, 0xffffffff}, {0x1000204, 0xffffffff}, {0x1006502, 0xffffffff}, {0x1006501, 0xffffffff},
                   {0x1001300, 0xffc0c0c0}, {0x1001310, 0xffc0c0c0}, {0x1000400, 0xff9090ff},
               });
    zpickTypeface("ZTouchLookAndFeel::ZTouchLookAndFeel");
}

ZTouchLookAndFeel_V2::~ZTouchLookAndFeel_V2() = default;

juce::Font ZTouchLookAndFeel_V2::getTextButtonFont(juce::TextButton&, int)
{
    return zfont(20.0f);
}
juce::Font ZTouchLookAndFeel_V2::getPopupMenuFont()
{
    return zfont(18.0f);
}
juce::Font ZTouchLookAndFeel_V2::getComboBoxFont(juce::ComboBox&)
{
    return zfont(18.0f);
}
juce::Font ZTouchLookAndFeel_V2::getLabelFont(juce::Label&)
{
    return zfont(18.0f);
}

void ZTouchLookAndFeel_V2::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    label.setBounds(10, 0, box.getWidth() - box.getHeight() - 10, box.getHeight());
    label.setFont(getComboBoxFont(box));
}

ZTouchSmallLabelLookAndFeel::~ZTouchSmallLabelLookAndFeel() = default;
juce::Font ZTouchSmallLabelLookAndFeel::getLabelFont(juce::Label&)
{
    return zfont(20.0f);
}

ZTouchMediumLabelLookAndFeel::~ZTouchMediumLabelLookAndFeel() = default;
juce::Font ZTouchMediumLabelLookAndFeel::getLabelFont(juce::Label&)
{
    return zfont(24.0f);
}

ZTouchLargeLabelLookAndFeel::~ZTouchLargeLabelLookAndFeel() = default;
juce::Font ZTouchLargeLabelLookAndFeel::getLabelFont(juce::Label&)
{
    return zfont(28.0f);
}
