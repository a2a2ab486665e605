#include "app/dialogs/ZConsole3rdPartyDialog.h"

#include "app/dialogs/ZConsole3rdPartyTestDialog.h"
#include "app/dialogs/ZControlTargetRange.h"
#include "app/dialogs/ZDialogDrawing.h"
#include "app/dialogs/ZScrolledScreen.h"
#include "core/ZDecimalText.h"
#include "core/ZUtility.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/controls/ZControlBaseComponent.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZDSP3rdPartyProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZConsole3rdPartyDialog> ZConsole3rdPartyDialog::C_Singleton;
ZConsole3rdPartyScreen* ZConsole3rdPartyDialog::C_3rdPartyScreen = nullptr;
ZScrollWindow* ZConsole3rdPartyDialog::C_3rdPartyScroll = nullptr;

const int ZConsole3rdPartyScreen::C_transportTypeNameID[2] = {451, 452};
const int ZConsole3rdPartyScreen::C_valueFormatNameID[6] = {453, 466, 467, 468, 469, 460};
const int ZConsole3rdPartyScreen::C_checkSumTypeNameID[4] = {453, 458, 459, 460};

namespace
{
constexpr int c_cell = 30;
constexpr int c_cellsPerRow = 15;
constexpr int c_invalidIPMessage = 53;
constexpr int c_invalidPortMessage = 143;
constexpr int c_maxBelowMinMessage = 145;
constexpr int c_minAboveMaxMessage = 146;
constexpr int c_testRunningMessage = 158;
constexpr int c_testIdle = 0, c_testRunning = 1, c_testOK = 2, c_testFailed = 3;
constexpr int c_writeImage = 0, c_readImage = 1, c_replyImage = 2;

juce::String zlabel(int id)
{
    return ZLabelText::ZgetLabelText(id);
}

void zwarn(int message)
{
    ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(message));
}

bool zisAddress(const juce::String& text)
{
    unsigned char bytes[4] = {};
    return ZUtility::ZconvertStringToIPAddress(text, bytes) && (bytes[0] | bytes[1] | bytes[2] | bytes[3]) != 0;
}

// The one length a binary value format takes; 0 for none and decimal text.
int zfixedValueLength(Zorvan3rdPartyValueFormat format)
{
    switch (format)
    {
    case Z3RDPARTY_VALUE_INT32:
        return 4;
    case Z3RDPARTY_VALUE_UINT16:
        return 2;
    case Z3RDPARTY_VALUE_INT8:
        return 1;
    case Z3RDPARTY_VALUE_BASE96:
        return 3;
    default:
        return 0;
    }
}

void zfillRange(juce::ComboBox& box, int first, int last)
{
    for (int i = first; i <= last; ++i)
        box.addItem(juce::String(i), i);
}

// Start at or length: the stored value when listed, else nothing shown.
void zselect(juce::ComboBox& box, int id)
{
    if (box.indexOfItemId(id) >= 0)
        box.setSelectedId(id, juce::dontSendNotification);
    else
        box.setSelectedId(0, juce::dontSendNotification);
}

void zsetEditorText(juce::TextEditor& editor, const juce::String& text)
{
    if (editor.getText() != text)
        editor.setText(text, false);
}

void zsetEditorEnabled(juce::TextEditor& editor, bool enabled)
{
    editor.setEnabled(enabled);
    editor.setColour(juce::TextEditor::backgroundColourId,
                     enabled ? ZGUIConstant::C_dialogEditorBackgroundColour : ZGUIConstant::C_fieldDisabledColour);
}

// A value position (start, length) cleared when it no longer fits an image of n bytes.
void zclearUnfitPosition(juce::int32& start, juce::int32& length, size_t n)
{
    if ((juce::int64) start + length - 1 > (juce::int64) n)
    {
        start = -1;
        length = -1;
    }
}
} // namespace

ZConsole3rdPartyScreen::ZConsole3rdPartyScreen()
{
    struct Caption
    {
        juce::Label& label;
        juce::String text;
    };
    const Caption captions[] = {
        {descriptionCaption, zlabel(559)},   {ipCaption, zlabel(429)},          {portCaption, zlabel(430)},
        {protocolCaption, zlabel(431)},      {valueFormatCaption, zlabel(433)}, {maxCaption, "Control Value Max"},
        {minCaption, "Control Value Min"},   {decimalCaption, "Num of decimal"}, {stringFormatCaption, zlabel(432)},
        {checksumCaption, zlabel(445)},      {checksumStartCaption, zlabel(446)},
        {checksumLengthCaption, zlabel(447)}, {writeCaption, zlabel(434)},       {readCaption, zlabel(436)},
        {replyCaption, zlabel(437)}};
    for (const auto& c : captions)
    {
        ZstyleDialogLabel(c.label, c.text, ZGUIConstant::C_dialogScreenTextColour);
        addAndMakeVisible(c.label);
    }
    for (size_t i = 0; i < 3; ++i)
    {
        for (auto* label : {&enteredCaptions[i], &hexCaptions[i]})
        {
            ZstyleDialogLabel(*label, zlabel(label == &enteredCaptions[i] ? 480 : 478),
                              ZGUIConstant::C_dialogScreenTextColour);
            label->setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
            label->setJustificationType(juce::Justification::centredRight);
            addChildComponent(label);
        }
    }
    for (size_t i = 0; i < 2; ++i)
    {
        ZstyleDialogLabel(positionCaptions[i], zlabel(471), ZGUIConstant::C_dialogScreenTextColour);
        positionCaptions[i].setJustificationType(juce::Justification::centredRight);
        ZstyleDialogLabel(positionStartCaptions[i], zlabel(446), ZGUIConstant::C_dialogScreenTextColour);
        ZstyleDialogLabel(positionLengthCaptions[i], zlabel(447), ZGUIConstant::C_dialogScreenTextColour);
        for (auto* label : {&positionCaptions[i], &positionStartCaptions[i], &positionLengthCaptions[i]})
            addChildComponent(label);
    }
    ZstyleDialogLabel(statusLabel, zlabel(429), ZGUIConstant::C_dialogScreenTextColour);
    addAndMakeVisible(statusLabel);

    for (auto* editor : {&descriptionEditor, &ipEditor, &portEditor, &maxEditor, &minEditor, &writeEditor,
                         &readEditor, &replyEditor})
    {
        ZstyleDialogEditor(*editor);
        editor->addListener(this);
        addAndMakeVisible(editor);
    }

    for (int i = 0; i < 2; ++i)
        transportBox.addItem(zlabel(C_transportTypeNameID[i]), i + 1);
    for (int i = 0; i < 6; ++i)
        valueFormatBox.addItem(zlabel(C_valueFormatNameID[i]), i + 1);
    for (int d = 0; d <= 3; ++d)
        decimalBox.addItem(juce::String(d), d + 1);
    stringFormatBox.addItem(zlabel(461), 1);
    stringFormatBox.addItem(zlabel(463), 2);
    for (int i = 0; i < 4; ++i)
        checksumTypeBox.addItem(zlabel(C_checkSumTypeNameID[i]), i + 1);
    startByteBox.addItem("None", C_noByteItem);
    endByteBox.addItem("None", C_noByteItem);
    endByteBox.addItem("CR", C_crItem);
    endByteBox.addItem("LF", C_lfItem);
    for (int b = 1; b <= 255; ++b)
    {
        const juce::String text = juce::String::toHexString(b).paddedLeft('0', 2);
        startByteBox.addItem(text, b);
        endByteBox.addItem(text, b);
    }
    for (auto* box : {&transportBox, &valueFormatBox, &decimalBox, &stringFormatBox, &checksumTypeBox,
                      &checksumStartBox, &checksumLengthBox, &startByteBox, &endByteBox, &writeStartBox,
                      &writeLengthBox, &replyStartBox, &replyLengthBox})
    {
        box->setColour(juce::ComboBox::backgroundColourId, ZGUIConstant::C_dialogEditorBackgroundColour);
        box->addListener(this);
        addAndMakeVisible(box);
    }

    keepConnectedToggle.setButtonText(zlabel(450));
    connectionTestButton.setButtonText(zlabel(509));
    testWriteButton.setButtonText(zlabel(482));
    testReadButton.setButtonText(zlabel(483));
    for (juce::Button* button : {(juce::Button*) &keepConnectedToggle, (juce::Button*) &writeToggle,
                                 (juce::Button*) &readToggle, (juce::Button*) &connectionTestButton,
                                 (juce::Button*) &testWriteButton, (juce::Button*) &testReadButton})
    {
        button->addListener(this);
        addAndMakeVisible(button);
    }
    setSize(765, 370);
}

ZConsole3rdPartyScreen::~ZConsole3rdPartyScreen()
{
    target = nullptr;
    control = nullptr;
    stopTimer();
    // Bounded: the connection attempt ends by its own time-out well within this.
    if (testProcessor != nullptr && !testProcessor->stopThread(C_stopTimeoutMs))
        jassertfalse;
    testProcessor.reset();
}

void ZConsole3rdPartyScreen::ZloadParameter(ZControlBaseComponent* element, ZDSP3rdPartyParameterID* parameter,
                                            bool mayRead, bool mayWrite)
{
    control = element;
    target = parameter;
    readAllowed = mayRead;
    writeAllowed = mayWrite;
    if (parameter != nullptr)
        workingCopy.ZcopyFromIDObject(parameter);
    ZDSP3rdPartyTestProcessor::ZsetConnectionResult(workingCopy, c_testIdle);
    zreconstructComboBox();
    zreloadValueToScreen();
    setSize(getWidth(), C_commandTop + 700);
    resized();
}

bool ZConsole3rdPartyScreen::ZisTestRunning() const
{
    return testProcessor != nullptr && testProcessor->isThreadRunning();
}

void ZConsole3rdPartyScreen::zrefreshPreview()
{
    auto& w = workingCopy;
    startBytePresent = w.startByteType != Z3RDPARTY_START_NONE;
    endBytePresent = w.endByteType != Z3RDPARTY_END_NONE;
    checksumPresent = w.checksumType != Z3RDPARTY_CHECKSUM_NONE;
    valueFormatPresent = w.valueFormat != Z3RDPARTY_VALUE_NONE;
    checksumFirst = w.checksumStart;
    checksumEnd = w.checksumStart + w.checksumLength;
    writeFirst = w.writeValueStart;
    writeEnd = w.writeValueStart + w.writeValueLength;
    replyFirst = w.readResultValueStart;
    replyEnd = w.readResultValueStart + w.readResultValueLength;
    const juce::MemoryBlock* sources[] = {&w.writeBinary, &w.readBinary, &w.readResultBinary};
    const juce::String* raws[] = {&w.writeRawString, &w.readRawString, &w.readResultRawString};
    const juce::StringArray* tokens[] = {&w.writeTokens, &w.readTokens, &w.readResultTokens};
    for (size_t i = 0; i < 3; ++i)
    {
        images[i] = *sources[i];
        imageTexts[i] = *tokens[i];
        const int body = (int) images[i].getSize() - w.numOfStartBytes - w.numOfEndBytes;
        if (body > 0 && imageTexts[i].size() != body)
        {
            // The copy holds no source texts: convert the text again for them only.
            juce::MemoryBlock scratch;
            w.zconvertStringToBinary(*raws[i], scratch, imageTexts[i], true);
        }
    }
}

bool ZConsole3rdPartyScreen::zconnectionTestOffered() const
{
    return workingCopy.transportType == 0 && zisAddress(workingCopy.deviceIP) && workingCopy.ipPort >= 1 &&
           workingCopy.ipPort <= 65534;
}

void ZConsole3rdPartyScreen::zshowStatus()
{
    juce::int32 state = 0;
    juce::MemoryBlock sent, received;
    ZDSP3rdPartyTestProcessor::ZreadResults(workingCopy, sent, received, state);
    juce::String text = zlabel(510);
    juce::Colour colour = ZGUIConstant::C_dialogScreenTextColour;
    if (state == c_testRunning)
    {
        text = zlabel(511);
        colour = juce::Colours::blue;
    }
    else if (state == c_testOK)
    {
        text = zlabel(512);
        colour = juce::Colours::green;
    }
    else if (state == c_testFailed)
    {
        text = zlabel(513);
        colour = juce::Colours::red;
    }
    statusLabel.setText(text, juce::dontSendNotification);
    statusLabel.setColour(juce::Label::textColourId, colour);
    connectionTestButton.setEnabled(state != c_testRunning);
}

void ZConsole3rdPartyScreen::zreloadValueToScreen()
{
    zrefreshPreview();
    auto& w = workingCopy;
    const bool tcp = w.transportType == 0;
    zsetEditorText(descriptionEditor, w.ZgetParameterDescriptionName());
    zsetEditorText(ipEditor, w.deviceIP);
    zsetEditorText(portEditor, juce::String(w.ipPort));
    transportBox.setSelectedId(w.transportType + 1, juce::dontSendNotification);
    keepConnectedToggle.setToggleState(w.keepTCPConnection, juce::dontSendNotification);
    keepConnectedToggle.setVisible(tcp);

    const bool offered = zconnectionTestOffered();
    connectionTestButton.setVisible(offered);
    statusLabel.setVisible(offered);
    zshowStatus();

    valueFormatBox.setSelectedId((int) w.valueFormat + 1, juce::dontSendNotification);
    zsetEditorText(maxEditor, w.ZconvertDSPRawToDSPString(w.dspMax));
    zsetEditorText(minEditor, w.ZconvertDSPRawToDSPString(w.dspMin));
    for (juce::Component* c : {(juce::Component*) &maxEditor, (juce::Component*) &minEditor,
                               (juce::Component*) &maxCaption, (juce::Component*) &minCaption})
        c->setVisible(valueFormatPresent);
    decimalBox.setText(juce::String(w.numOfDecimal), juce::dontSendNotification);
    const bool decimalText = w.valueFormat == Z3RDPARTY_VALUE_DECIMAL_TEXT;
    decimalBox.setVisible(decimalText);
    decimalCaption.setVisible(decimalText);

    stringFormatBox.setSelectedId(w.stringFormat + 1, juce::dontSendNotification);
    startByteBox.setSelectedId(w.startByteType == Z3RDPARTY_START_CUSTOM ? (int) w.startByteCustom : C_noByteItem,
                               juce::dontSendNotification);
    endByteBox.setSelectedId(w.endByteType == Z3RDPARTY_END_CUSTOM ? (int) w.endByteCustom
                                                                   : (int) w.endByteType + C_noByteItem,
                             juce::dontSendNotification);
    checksumTypeBox.setSelectedId((int) w.checksumType + 1, juce::dontSendNotification);
    zselect(checksumStartBox, w.checksumStart);
    zselect(checksumLengthBox, w.checksumLength);
    const bool checksumRow =
        w.checksumType == Z3RDPARTY_CHECKSUM_SUM_ALL || w.checksumType == Z3RDPARTY_CHECKSUM_SUM_NO_START;
    for (juce::Component* c : {(juce::Component*) &checksumStartBox, (juce::Component*) &checksumLengthBox,
                               (juce::Component*) &checksumStartCaption, (juce::Component*) &checksumLengthCaption})
        c->setVisible(checksumRow);

    // Write part.
    const bool writeOn = writeAllowed && w.writeEnable;
    const bool writeShown = writeOn && images[c_writeImage].getSize() > 0;
    writeToggle.setToggleState(writeOn, juce::dontSendNotification);
    writeToggle.setEnabled(writeAllowed);
    zsetEditorText(writeEditor, w.writeRawString);
    zsetEditorEnabled(writeEditor, writeOn);
    enteredCaptions[0].setVisible(writeShown);
    hexCaptions[0].setVisible(writeShown);
    for (auto* box : {&writeStartBox, &writeLengthBox})
    {
        box->setVisible(writeShown && valueFormatPresent);
        box->setEnabled(writeShown);
    }
    zselect(writeStartBox, w.writeValueStart);
    zselect(writeLengthBox, w.writeValueLength);
    testWriteButton.setVisible(writeShown);

    // Read part.
    const bool readOn = readAllowed && tcp && w.readEnable;
    const bool readShown = readOn && images[c_readImage].getSize() > 0;
    const bool replyShown = readOn && images[c_replyImage].getSize() > 0;
    readToggle.setToggleState(readOn, juce::dontSendNotification);
    readToggle.setEnabled(readAllowed && tcp);
    zsetEditorText(readEditor, w.readRawString);
    zsetEditorText(replyEditor, w.readResultRawString);
    zsetEditorEnabled(readEditor, readOn);
    zsetEditorEnabled(replyEditor, readOn);
    enteredCaptions[1].setVisible(readShown);
    hexCaptions[1].setVisible(readShown);
    enteredCaptions[2].setVisible(replyShown);
    hexCaptions[2].setVisible(replyShown);
    for (auto* box : {&replyStartBox, &replyLengthBox})
    {
        box->setVisible(replyShown && valueFormatPresent);
        box->setEnabled(replyShown);
    }
    zselect(replyStartBox, w.readResultValueStart);
    zselect(replyLengthBox, w.readResultValueLength);
    testReadButton.setVisible(readShown && replyShown);

    const bool positionRows[] = {valueFormatPresent && writeShown, valueFormatPresent && replyShown};
    for (size_t i = 0; i < 2; ++i)
        for (auto* label : {&positionCaptions[i], &positionStartCaptions[i], &positionLengthCaptions[i]})
            label->setVisible(positionRows[i]);
    repaint();
}

void ZConsole3rdPartyScreen::zfillPositions(juce::ComboBox& startBox, juce::ComboBox& lengthBox, int n, int start,
                                            int length, bool fixedLength)
{
    startBox.clear(juce::dontSendNotification);
    lengthBox.clear(juce::dontSendNotification);
    const bool filled = n > 0;
    if (filled)
    {
        const int s = workingCopy.numOfStartBytes;
        const int e = workingCopy.numOfEndBytes;
        zfillRange(startBox, s + 1, n - e - (length >= 2 ? length - 1 : 0));
        const int fixed = zfixedValueLength(workingCopy.valueFormat);
        if (fixedLength && fixed > 0)
            lengthBox.addItem(juce::String(fixed), fixed);
        else if (fixedLength)
            zfillRange(lengthBox, 1, n - e - start + 1);
        else
            zfillRange(lengthBox, 1, n - e - start >= 2 ? 2 : n - e - start + 1);
    }
    startBox.setEnabled(filled);
    lengthBox.setEnabled(filled);
}

void ZConsole3rdPartyScreen::zreconstructComboBox()
{
    auto& w = workingCopy;
    int smallest = 0;
    for (const auto* image : {&w.writeBinary, &w.readBinary, &w.readResultBinary})
        if (image->getSize() > 0 && (smallest == 0 || (int) image->getSize() < smallest))
            smallest = (int) image->getSize();
    const bool summed = w.checksumType == Z3RDPARTY_CHECKSUM_SUM_ALL || w.checksumType == Z3RDPARTY_CHECKSUM_SUM_NO_START;
    zfillPositions(checksumStartBox, checksumLengthBox, summed ? smallest : 0, w.checksumStart, w.checksumLength,
                   false);
    const bool valued = w.valueFormat != Z3RDPARTY_VALUE_NONE;
    zfillPositions(writeStartBox, writeLengthBox, valued ? (int) w.writeBinary.getSize() : 0, w.writeValueStart,
                   w.writeValueLength, true);
    zfillPositions(replyStartBox, replyLengthBox, valued ? (int) w.readResultBinary.getSize() : 0,
                   w.readResultValueStart, w.readResultValueLength, true);
}

void ZConsole3rdPartyScreen::zrebuildImages()
{
    // The write image first; each next one only when the one before converted.
    auto& w = workingCopy;
    if (w.zconvertStringToBinary(w.writeRawString, w.writeBinary, w.writeTokens, false) &&
        w.zconvertStringToBinary(w.readRawString, w.readBinary, w.readTokens, false))
        w.zconvertStringToBinary(w.readResultRawString, w.readResultBinary, w.readResultTokens, false);
}

bool ZConsole3rdPartyScreen::zchooseValueFormat(int id)
{
    auto& w = workingCopy;
    if (id < 1 || id - 1 == (int) w.valueFormat)
        return false;
    w.valueFormat = (Zorvan3rdPartyValueFormat) (id - 1);
    const int fixed = zfixedValueLength(w.valueFormat);
    for (auto* length : {&w.writeValueLength, &w.readResultValueLength})
        if (fixed > 0)
            *length = fixed;
        else if (*length <= 0)
            *length = 4;
    zrebuildImages();
    return true;
}

bool ZConsole3rdPartyScreen::zchooseStringFormat(int id)
{
    auto& w = workingCopy;
    if (id < 1 || id - 1 == w.stringFormat)
        return false;
    w.stringFormat = id - 1;
    if (w.writeRawString.isNotEmpty())
        w.zconvertStringToBinary(w.writeRawString, w.writeBinary, w.writeTokens, false);
    if (w.readRawString.isNotEmpty())
        w.zconvertStringToBinary(w.readRawString, w.readBinary, w.readTokens, false);
    if (w.readResultRawString.isNotEmpty())
        w.zconvertStringToBinary(w.readResultRawString, w.readResultBinary, w.readResultTokens, false);
    zclearUnfitPosition(w.writeValueStart, w.writeValueLength, w.writeBinary.getSize());
    zclearUnfitPosition(w.readResultValueStart, w.readResultValueLength, w.readResultBinary.getSize());
    w.ZregenerateProxyKey();
    w.ZregenerateParamKey();
    return true;
}

bool ZConsole3rdPartyScreen::zchooseFrameByte(bool start, int id)
{
    auto& w = workingCopy;
    bool typeChanged = false, byteChanged = false;
    if (id > 0 && id < C_noByteItem)
    {
        if (start)
        {
            w.ZsetStartByteType(Z3RDPARTY_START_CUSTOM, typeChanged);
            w.ZsetStartBytesCustom((juce::uint8) id, byteChanged);
        }
        else
        {
            w.ZsetEndByteType(Z3RDPARTY_END_CUSTOM, typeChanged);
            w.ZsetEndBytesCustom((juce::uint8) id, byteChanged);
        }
    }
    else if (id >= C_noByteItem)
    {
        if (start)
            w.ZsetStartByteType((Zorvan3rdPartyStringStart) (id - C_noByteItem), typeChanged);
        else
            w.ZsetEndByteType((Zorvan3rdPartyStringEnd) (id - C_noByteItem), typeChanged);
    }
    return typeChanged || byteChanged;
}

bool ZConsole3rdPartyScreen::zchooseValuePosition(juce::ComboBox* box, int id)
{
    auto& w = workingCopy;
    const bool reply = box == &replyStartBox || box == &replyLengthBox;
    const bool isStart = box == &writeStartBox || box == &replyStartBox;
    const auto size = (juce::int64) (reply ? w.readResultBinary : w.writeBinary).getSize();
    auto& start = reply ? w.readResultValueStart : w.writeValueStart;
    auto& length = reply ? w.readResultValueLength : w.writeValueLength;
    // A position that would not fit into the image is refused.
    const juce::int64 end = isStart ? (juce::int64) length + id - 1 : (juce::int64) start + id - 1;
    if (id <= 0 || size < end)
        return false;
    (isStart ? start : length) = id;
    return true;
}

void ZConsole3rdPartyScreen::comboBoxChanged(juce::ComboBox* box)
{
    if (target == nullptr)
        return;
    auto& w = workingCopy;
    const int id = box->getSelectedId();
    bool changed = true;
    if (box == &transportBox)
    {
        w.transportType = id - 1;
        if (w.transportType == 1)
            w.ZsetReadEnable(false, changed);
    }
    else if (box == &valueFormatBox)
        changed = zchooseValueFormat(id);
    else if (box == &decimalBox)
    {
        if (id < 1 || id > 5 || id - 1 == w.numOfDecimal)
            changed = false;
        else
            w.numOfDecimal = id - 1;
    }
    else if (box == &stringFormatBox)
        changed = zchooseStringFormat(id);
    else if (box == &startByteBox || box == &endByteBox)
        changed = zchooseFrameByte(box == &startByteBox, id);
    else if (box == &checksumTypeBox)
        w.ZsetCheckSumType((Zorvan3rdPartyCheckSumType) (id - 1), changed);
    else if (box == &checksumStartBox)
        w.ZsetCheckSumStart(id, changed);
    else if (box == &checksumLengthBox)
        w.ZsetCheckSumLength(id, changed);
    else if (box == &writeStartBox || box == &replyStartBox || box == &writeLengthBox || box == &replyLengthBox)
        changed = zchooseValuePosition(box, id);
    if (changed)
        zreconstructComboBox();
    zreloadValueToScreen();
}

void ZConsole3rdPartyScreen::textEditorTextChanged(juce::TextEditor& editor)
{
    if (target == nullptr)
        return;
    auto& w = workingCopy;
    const juce::String text = editor.getText();
    bool changed = false;
    if (&editor == &writeEditor)
    {
        if (text != w.writeRawString)
        {
            w.writeRawString = text;
            w.zconvertStringToBinary(text, w.writeBinary, w.writeTokens, false);
            zclearUnfitPosition(w.writeValueStart, w.writeValueLength, w.writeBinary.getSize());
            changed = true;
        }
    }
    else if (&editor == &readEditor)
        w.ZsetReadRawString(text, changed);
    else if (&editor == &replyEditor)
        w.ZsetReadResultRawString(text, changed);
    else
        return;
    if (changed)
        zreconstructComboBox();
    zreloadValueToScreen();
}

void ZConsole3rdPartyScreen::zcommitText(juce::TextEditor& editor, bool)
{
    if (target == nullptr)
        return;
    auto& w = workingCopy;
    const juce::String text = editor.getText();
    bool addressChanged = false;
    if (&editor == &descriptionEditor)
        w.ZsetParameterDescriptionName(text);
    else if (&editor == &ipEditor)
    {
        if (text.isNotEmpty() && text != w.deviceIP)
        {
            if (zisAddress(text))
            {
                w.deviceIP = text;
                addressChanged = true;
            }
            else
                zwarn(c_invalidIPMessage);
        }
    }
    else if (&editor == &portEditor)
    {
        const juce::int64 port = text.getLargeIntValue();
        if (port != (juce::int64) w.ipPort)
        {
            if (port >= 1 && port <= 65535)
            {
                w.ipPort = (juce::uint32) port;
                addressChanged = true;
            }
            else
                zwarn(c_invalidPortMessage);
        }
    }
    else if (&editor == &maxEditor || &editor == &minEditor)
    {
        const int decimals = w.valueFormat == Z3RDPARTY_VALUE_DECIMAL_TEXT ? w.numOfDecimal : 0;
        int raw = 0;
        if (ZUtility::ZisDoubleNumberString(text) && ZDecimalText::ZscaleDecimalText(text.trim(), decimals, raw))
        {
            const bool isMax = &editor == &maxEditor;
            if (isMax && raw < w.dspMin)
                zwarn(c_maxBelowMinMessage);
            else if (!isMax && raw > w.dspMax)
                zwarn(c_minAboveMaxMessage);
            else
            {
                (isMax ? w.dspMax : w.dspMin) = raw;
                zreconstructComboBox();
            }
        }
    }
    if (addressChanged)
    {
        // A new address is a new device: the keys follow it and the last test no longer holds.
        w.ZregenerateProxyKey();
        ZDSP3rdPartyTestProcessor::ZsetConnectionResult(w, c_testIdle);
    }
    zreloadValueToScreen();
}

void ZConsole3rdPartyScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    zcommitText(editor, false);
}

void ZConsole3rdPartyScreen::textEditorFocusLost(juce::TextEditor& editor)
{
    zcommitText(editor, true);
}

void ZConsole3rdPartyScreen::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    zreloadValueToScreen();
}

void ZConsole3rdPartyScreen::zopenCommandTest(bool read)
{
    auto* dialog = ZConsole3rdPartyTestDialog::ZgetInstance();
    if (ZConsole3rdPartyTestDialog::C_3rdPartyScreen != nullptr)
        ZConsole3rdPartyTestDialog::C_3rdPartyScreen->ZactivateScreen(&workingCopy, read);
    ZModalDialog::ZdisplayModalDialog(dialog, zlabel(read ? 483 : 482), true, false, 0);
}

void ZConsole3rdPartyScreen::buttonClicked(juce::Button* button)
{
    if (target == nullptr)
        return;
    auto& w = workingCopy;
    bool changed = false;
    if (button == &keepConnectedToggle)
        w.keepTCPConnection = keepConnectedToggle.getToggleState();
    else if (button == &writeToggle)
    {
        if (writeToggle.getToggleState() != w.writeEnable)
        {
            w.writeEnable = writeToggle.getToggleState();
            zrebuildImages();
            changed = true;
        }
    }
    else if (button == &readToggle)
        w.ZsetReadEnable(readToggle.getToggleState(), changed);
    else if (button == &connectionTestButton)
    {
        connectionTestButton.setEnabled(false);
        statusLabel.setText(zlabel(511), juce::dontSendNotification);
        statusLabel.setColour(juce::Label::textColourId, juce::Colours::blue);
        if (testProcessor != nullptr)
        {
            if (testProcessor->isThreadRunning())
            {
                zwarn(c_testRunningMessage);
                return;
            }
            testProcessor.reset();
        }
        ZDSP3rdPartyTestProcessor::ZsetConnectionResult(w, c_testRunning);
        testProcessor = std::make_unique<ZDSP3rdPartyTestProcessor>(Z3RDPARTY_TEST_CONNECTION, &w);
        testProcessor->startThread();
        startTimer(C_testPeriodMs);
        return;
    }
    else if (button == &testWriteButton || button == &testReadButton)
    {
        zopenCommandTest(button == &testReadButton);
        return;
    }
    if (changed)
        zreconstructComboBox();
    zreloadValueToScreen();
}

void ZConsole3rdPartyScreen::timerCallback()
{
    juce::int32 state = 0;
    juce::MemoryBlock sent, received;
    ZDSP3rdPartyTestProcessor::ZreadResults(workingCopy, sent, received, state);
    if (state == c_testRunning)
        startTimer(C_testPeriodMs);
    else
        stopTimer();
    zshowStatus();
}

void ZConsole3rdPartyScreen::ZacceptScreen()
{
    if (target != nullptr)
        target->ZcopyFromIDObject(&workingCopy);
    ZtakeFirstTargetRange<ZDSP3rdPartyParameterID>(control);
}

juce::Colour ZConsole3rdPartyScreen::ZgetByteColour(int image, int p, int n) const
{
    if ((p == 1 && startBytePresent) || (p == n && endBytePresent))
        return ZGUIConstant::C_3rdPartyStartByteColour;
    const int kind = (int) workingCopy.checksumType;
    if (kind == Z3RDPARTY_CHECKSUM_SUM_ALL || kind == Z3RDPARTY_CHECKSUM_SUM_NO_START)
    {
        if (p >= checksumFirst && p < checksumEnd)
            return ZGUIConstant::C_3rdPartyCheckSumColour;
    }
    else if (kind == Z3RDPARTY_CHECKSUM_PRINTABLE && p == (endBytePresent ? n - 1 : n))
        return ZGUIConstant::C_3rdPartyCheckSumColour;
    if (valueFormatPresent && image != c_readImage)
    {
        const int first = image == c_writeImage ? writeFirst : replyFirst;
        const int end = image == c_writeImage ? writeEnd : replyEnd;
        if (p >= first && p < end)
            return ZGUIConstant::C_3rdPartyDataColour;
    }
    return juce::Colours::transparentBlack;
}

void ZConsole3rdPartyScreen::zpaintGrid(juce::Graphics& g, int image, int top) const
{
    const auto& bytes = images[(size_t) image];
    const auto& texts = imageTexts[(size_t) image];
    const int n = (int) bytes.getSize();
    const auto* data = static_cast<const juce::uint8*>(bytes.getData());
    const int starts = workingCopy.numOfStartBytes;
    const int bodyEnd = n - workingCopy.numOfEndBytes;
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    for (int i = 0; i < n; ++i)
    {
        int x = 232, y = top;
        if (!(startBytePresent && i == 0))
        {
            const int j = startBytePresent ? i - 1 : i;
            x = 262 + (j % c_cellsPerRow) * c_cell;
            y = top + (j / c_cellsPerRow) * c_cell;
        }
        const juce::Colour fill = ZgetByteColour(image, i + 1, n);
        if (!fill.isTransparent())
        {
            g.setColour(fill);
            g.fillRect(x, y + 14, c_cell, 14);
        }
        const int body = i - starts;
        if (i >= starts && i < bodyEnd && body < texts.size())
        {
            g.setColour(juce::Colours::red);
            g.drawText(texts[body], x, y, c_cell, 14, juce::Justification::centred, false);
        }
        g.setColour(juce::Colours::black);
        g.drawText(juce::String::toHexString((int) data[i]).paddedLeft('0', 2), x, y + 14, c_cell, 14,
                   juce::Justification::centred, false);
    }
}

void ZConsole3rdPartyScreen::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int t = C_commandTop;
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    ZdrawDialogGroupBox(g, {50, C_deviceTop, w - 100, 130}, zlabel(427));
    ZdrawDialogGroupBox(g, {50, C_valueTop, w - 100, 105}, zlabel(428));
    ZdrawDialogGroupBox(g, {50, t, w - 100, 680}, zlabel(476));
    g.setColour(ZGUIConstant::C_dialogScreenTextColour);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    g.drawText(zlabel(442), 100, t + 100, 100, 27, juce::Justification::centredLeft, true);
    g.drawText(zlabel(444), w - 230, t + 100, 100, 27, juce::Justification::centredLeft, true);

    auto swatch = [&g](juce::Colour colour, int x, int y, int width, int height)
    {
        g.setColour(colour);
        g.fillRoundedRectangle((float) x, (float) y, (float) width, (float) height, 5.0f);
    };
    if (startBytePresent)
        swatch(ZGUIConstant::C_3rdPartyStartByteColour, 205, t + 100, 60, 27);
    if (endBytePresent)
        swatch(ZGUIConstant::C_3rdPartyStartByteColour, w - 125, t + 100, 60, 27);
    if (checksumPresent)
        swatch(ZGUIConstant::C_3rdPartyCheckSumColour, 60, t + 43, w - 120, 24);
    if (valueFormatPresent && images[c_writeImage].getSize() > 0)
        swatch(ZGUIConstant::C_3rdPartyDataColour, 264, t + 168, w - 390, 24);
    if (valueFormatPresent && images[c_replyImage].getSize() > 0)
        swatch(ZGUIConstant::C_3rdPartyDataColour, 264, t + 518, w - 390, 24);

    const juce::Rectangle<float> areas[] = {{70.0f, (float) (t + 130), (float) (w - 130), 195.0f},
                                            {70.0f, (float) (t + 330), (float) (w - 130), 345.0f}};
    const bool allowed[] = {writeAllowed, readAllowed};
    for (int i = 0; i < 2; ++i)
    {
        if (allowed[i])
        {
            g.setColour(juce::Colours::darkgrey);
            g.drawRect(areas[i], 1.0f);
        }
        else
        {
            g.setColour(juce::Colours::darkgrey.withAlpha(0.5f));
            g.fillRect(areas[i]);
        }
    }
    zpaintGrid(g, c_writeImage, t + 195);
    zpaintGrid(g, c_readImage, t + 395);
    zpaintGrid(g, c_replyImage, t + 545);
}

void ZConsole3rdPartyScreen::resized()
{
    const int w = getWidth();
    const int h = w / 2;
    const int d = C_deviceTop, v = C_valueTop, c = C_commandTop;
    descriptionCaption.setBounds(70, d + 20, 100, 20);
    descriptionEditor.setBounds(175, d + 20, 200, 20);
    ipCaption.setBounds(70, d + 45, 100, 20);
    ipEditor.setBounds(175, d + 45, 200, 20);
    connectionTestButton.setBounds(395, d + 45, 140, 20);
    statusLabel.setBounds(545, d + 45, 140, 20);
    portCaption.setBounds(70, d + 70, 100, 20);
    portEditor.setBounds(175, d + 70, 200, 20);
    protocolCaption.setBounds(70, d + 95, 100, 20);
    transportBox.setBounds(175, d + 95, 200, 20);
    keepConnectedToggle.setBounds(395, d + 95, 140, 20);

    valueFormatCaption.setBounds(70, v + 20, 100, 20);
    valueFormatBox.setBounds(175, v + 20, 200, 20);
    maxCaption.setBounds(70, v + 45, 100, 20);
    maxEditor.setBounds(175, v + 45, 200, 20);
    minCaption.setBounds(h + 20, v + 45, 100, 20);
    minEditor.setBounds(h + 125, v + 45, 200, 20);
    decimalCaption.setBounds(70, v + 70, 100, 20);
    decimalBox.setBounds(175, v + 70, 200, 20);

    stringFormatCaption.setBounds(70, c + 20, 130, 20);
    stringFormatBox.setBounds(205, c + 20, 200, 20);
    checksumCaption.setBounds(70, c + 45, 130, 20);
    checksumTypeBox.setBounds(205, c + 45, 200, 20);
    checksumStartCaption.setBounds(h - 20, c + 45, 100, 20);
    checksumStartBox.setBounds(h + 85, c + 45, 50, 20);
    checksumLengthCaption.setBounds(h + 170, c + 45, 60, 20);
    checksumLengthBox.setBounds(h + 235, c + 45, 50, 20);
    startByteBox.setBounds(210, c + 105, 50, 17);
    endByteBox.setBounds(w - 120, c + 105, 50, 17);

    writeCaption.setBounds(70, c + 145, 100, 20);
    writeToggle.setBounds(175, c + 145, 30, 20);
    writeEditor.setBounds(265, c + 145, w - 390, 20);
    readCaption.setBounds(70, c + 345, 100, 20);
    readToggle.setBounds(175, c + 345, 30, 20);
    readEditor.setBounds(265, c + 345, w - 390, 20);
    replyCaption.setBounds(70, c + 495, 190, 20);
    replyEditor.setBounds(265, c + 495, w - 390, 20);

    const int gridTops[] = {c + 192, c + 392, c + 542};
    for (size_t i = 0; i < 3; ++i)
    {
        enteredCaptions[i].setBounds(100, gridTops[i], 125, 14);
        hexCaptions[i].setBounds(100, gridTops[i] + 14, 125, 14);
    }
    const int positionTops[] = {c + 170, c + 520};
    juce::ComboBox* starts[] = {&writeStartBox, &replyStartBox};
    juce::ComboBox* lengths[] = {&writeLengthBox, &replyLengthBox};
    for (size_t i = 0; i < 2; ++i)
    {
        positionCaptions[i].setBounds(70, positionTops[i], h - 95, 20);
        positionStartCaptions[i].setBounds(h - 20, positionTops[i], 100, 20);
        starts[i]->setBounds(h + 85, positionTops[i], 50, 20);
        positionLengthCaptions[i].setBounds(h + 170, positionTops[i], 60, 20);
        lengths[i]->setBounds(h + 235, positionTops[i], 50, 20);
    }
    testWriteButton.setBounds(265, c + 295, 200, 25);
    testReadButton.setBounds(265, c + 645, 200, 25);
}

ZConsole3rdPartyDialog::ZConsole3rdPartyDialog() : ZScreenDialog(C_3rdPartyScreen, C_3rdPartyScroll, 825, 4)
{
}

ZConsole3rdPartyDialog* ZConsole3rdPartyDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsole3rdPartyDialog>();
    return C_Singleton.get();
}
