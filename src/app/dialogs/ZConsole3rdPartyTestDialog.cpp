#include "app/dialogs/ZConsole3rdPartyTestDialog.h"

#include "app/dialogs/ZScrolledScreen.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZDSP3rdPartyProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZConsole3rdPartyTestDialog> ZConsole3rdPartyTestDialog::C_Singleton;
ZConsole3rdPartyTestScreen* ZConsole3rdPartyTestDialog::C_3rdPartyScreen = nullptr;
ZScrollWindow* ZConsole3rdPartyTestDialog::C_3rdPartyScroll = nullptr;

namespace
{
constexpr int c_cell = 30;
constexpr int c_cellsPerLine = 15;
constexpr int c_maxReply = 100;

void zsetUpLabel(juce::Label& label, int text, bool title)
{
    label.setText(ZLabelText::ZgetLabelText(text), juce::dontSendNotification);
    label.setFont(juce::Font(title ? ZLookAndFeel::C_fontSizeLarge : ZLookAndFeel::C_fontSizeMedium));
    label.setJustificationType(title ? juce::Justification::centredLeft : juce::Justification::centredRight);
    label.setColour(juce::Label::textColourId, ZGUIConstant::C_dialogScreenTextColour);
}
} // namespace

ZConsole3rdPartyTestScreen::ZConsole3rdPartyTestScreen()
{
    zsetUpLabel(sendTitle, 485, true);
    zsetUpLabel(sendHex, 478, false);
    zsetUpLabel(sendAscii, 461, false);
    zsetUpLabel(replyTitle, 486, true);
    zsetUpLabel(replyHex, 478, false);
    zsetUpLabel(replyAscii, 461, false);
    for (auto* label : {&sendTitle, &sendHex, &sendAscii, &replyTitle, &replyHex, &replyAscii})
        addAndMakeVisible(label);
    setSize(680, 350);
}

ZConsole3rdPartyTestScreen::~ZConsole3rdPartyTestScreen()
{
    parameter = nullptr;
    stopTimer();
    // Bounded: the exchange ends by its own time-outs well within this.
    if (processor != nullptr && !processor->stopThread(C_stopTimeoutMs))
        jassertfalse;
    processor.reset();
}

bool ZConsole3rdPartyTestScreen::ZisTestRunning() const
{
    return processor != nullptr && processor->isThreadRunning();
}

void ZConsole3rdPartyTestScreen::ZactivateScreen(ZDSP3rdPartyParameterID* id, bool read)
{
    parameter = id;
    readTest = read;
    stopTimer();
    if (parameter != nullptr)
    {
        startBytePresent = parameter->startByteType != Z3RDPARTY_START_NONE;
        endBytePresent = parameter->endByteType != Z3RDPARTY_END_NONE;
        checksumKind = (int) parameter->checksumType;
        checksumPresent = checksumKind != 0;
        valueMarked = parameter->valueFormat != Z3RDPARTY_VALUE_NONE;
        checksumFirst = parameter->checksumStart;
        checksumEnd = parameter->checksumStart + parameter->checksumLength;
        writeFirst = parameter->writeValueStart;
        writeEnd = parameter->writeValueStart + parameter->writeValueLength;
        readFirst = parameter->readResultValueStart;
        readEnd = parameter->readResultValueStart + parameter->readResultValueLength;
        const bool tcp = parameter->transportType == 0;
        for (auto* label : {&replyTitle, &replyHex, &replyAscii})
            label->setVisible(tcp);
    }
    setSize(getWidth(), topOffset + 375);
    resized();
    if (processor != nullptr)
    {
        if (!processor->isThreadRunning())
            processor.reset();
        else
        {
            ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(158));
            return;
        }
    }
    if (parameter == nullptr)
        return;
    ZDSP3rdPartyTestProcessor::ZclearTestData(*parameter);
    processor = std::make_unique<ZDSP3rdPartyTestProcessor>(read ? Z3RDPARTY_TEST_READ : Z3RDPARTY_TEST_WRITE,
                                                            parameter);
    processor->startThread();
    startTimer(1000);
    repaint();
}

void ZConsole3rdPartyTestScreen::resized()
{
    const int t = topOffset;
    sendTitle.setBounds(70, t + 25, 200, 20);
    sendAscii.setBounds(70, t + 45, 100, 20);
    sendHex.setBounds(70, t + 59, 100, 20);
    replyTitle.setBounds(70, t + 175, 200, 20);
    replyAscii.setBounds(70, t + 195, 100, 20);
    replyHex.setBounds(70, t + 209, 100, 20);
}

void ZConsole3rdPartyTestScreen::timerCallback()
{
    startTimer(1000);
    repaint();
}

juce::Colour ZConsole3rdPartyTestScreen::ZgetByteColour(int p, int n, bool reply) const
{
    if ((p == 1 && startBytePresent) || (p == n && endBytePresent))
        return ZGUIConstant::C_3rdPartyStartByteColour;
    if (checksumPresent)
    {
        const bool inChecksum = checksumKind == Z3RDPARTY_CHECKSUM_PRINTABLE ? p == (endBytePresent ? n - 1 : n)
                                                                            : p >= checksumFirst && p < checksumEnd;
        if (inChecksum)
            return ZGUIConstant::C_3rdPartyCheckSumColour;
    }
    if (valueMarked && (reply ? p >= readFirst && p < readEnd : p >= writeFirst && p < writeEnd))
        return ZGUIConstant::C_3rdPartyDataColour;
    return juce::Colours::transparentBlack;
}

void ZConsole3rdPartyTestScreen::zpaintBytes(juce::Graphics& g, const juce::MemoryBlock& bytes, int top,
                                             bool reply) const
{
    const int n = (int) bytes.getSize();
    const auto* data = static_cast<const juce::uint8*>(bytes.getData());
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    for (int i = 0; i < n; ++i)
    {
        const int x = 180 + (i % c_cellsPerLine) * c_cell;
        const int y = top + (i / c_cellsPerLine) * c_cell;
        const juce::uint8 byte = data[i];
        const juce::Colour fill = ZgetByteColour(i + 1, n, reply);
        if (!fill.isTransparent())
        {
            g.setColour(fill);
            g.fillRect(x, y + 14, c_cell, 14);
        }
        if (byte >= 0x21 && byte <= 0x7E)
        {
            g.setColour(juce::Colours::red);
            g.drawText(juce::String::charToString((juce::juce_wchar) byte), x, y, c_cell, 14,
                       juce::Justification::centred);
        }
        g.setColour(juce::Colours::black);
        g.drawText(juce::String::toHexString((int) byte).paddedLeft('0', 2), x, y + 14, c_cell, 14,
                   juce::Justification::centred);
    }
}

juce::String ZConsole3rdPartyTestScreen::ZgetStatusText(const juce::MemoryBlock& reply, juce::Colour& colour) const
{
    colour = juce::Colours::red;
    const bool none = reply.getSize() == 0 || reply.getSize() >= (size_t) c_maxReply;
    if (none)
        return ZLiteral::ZgetLiteral(148);
    if (!readTest)
        return ZLiteral::ZgetLiteral(151);
    int value = 0;
    if (parameter == nullptr || !parameter->ZinterpretReadResultString(reply, value))
        return ZLiteral::ZgetLiteral(150);
    colour = juce::Colours::black;
    return ZLiteral::ZgetLiteral(149) + parameter->ZconvertDSPRawToDSPString(value) + parameter->displayUnit;
}

void ZConsole3rdPartyTestScreen::paint(juce::Graphics& g)
{
    const int t = topOffset;
    const int w = getWidth();
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour(ZGUIConstant::C_dialogScreenGroupBoxColour);
    g.drawRoundedRectangle(50.0f, (float) t, (float) (w - 100), 355.0f, 5.0f, 1.0f);
    g.setColour(ZGUIConstant::C_dialogScreenGroupTextColour);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
    g.drawText(ZLabelText::ZgetLabelText(481), 55, t + 2, 400, 15, juce::Justification::centredLeft);
    if (parameter == nullptr)
        return;
    juce::MemoryBlock sent, reply;
    juce::int32 connection = 0;
    ZDSP3rdPartyTestProcessor::ZreadResults(*parameter, sent, reply, connection);
    zpaintBytes(g, sent, t + 45, false);
    if (parameter->transportType != 0)
        return;
    if (reply.getSize() >= 1 && reply.getSize() < (size_t) c_maxReply)
        zpaintBytes(g, reply, t + 195, true);
    juce::Colour colour;
    const juce::String status = ZgetStatusText(reply, colour);
    g.setColour(colour);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
    g.drawText(status, 70, t + 320, 300, 20, juce::Justification::centredLeft);
}

ZConsole3rdPartyTestDialog::ZConsole3rdPartyTestDialog() : okButton(ZLabelText::ZgetLabelText(79))
{
    ZbuildScrolledScreen(C_3rdPartyScreen, C_3rdPartyScroll);
    addAndMakeVisible(C_3rdPartyScroll);
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(700, 430);
}

ZConsole3rdPartyTestDialog::~ZConsole3rdPartyTestDialog()
{
    okButton.removeListener(this);
    ZdeleteScrolledScreen(C_3rdPartyScreen, C_3rdPartyScroll);
}

ZConsole3rdPartyTestDialog* ZConsole3rdPartyTestDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsole3rdPartyTestDialog>();
    return C_Singleton.get();
}

void ZConsole3rdPartyTestDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZConsole3rdPartyTestDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (C_3rdPartyScroll != nullptr && C_3rdPartyScreen != nullptr)
    {
        C_3rdPartyScroll->setSize(w - 4, h - 54);
        C_3rdPartyScreen->setSize(w < 704 ? 680 : w - 24, C_3rdPartyScreen->getHeight());
    }
    okButton.setBounds((w - 74) / 2, h - 39, 70, 30);
}

void ZConsole3rdPartyTestDialog::buttonClicked(juce::Button*)
{
    ZcloseDialog(*this, 0);
}
