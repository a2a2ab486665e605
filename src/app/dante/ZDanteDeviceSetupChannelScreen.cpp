// The "Dante Channel Setup" page of the Dante set-up dialogs.
#include "app/dante/ZDanteDeviceSetupDialog.h"

#include "app/dialogs/ZDeviceSetupScreenSupport.h"
#include "core/ZLogger.h"
#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"

namespace
{
juce::String zchannelLabel(int id)
{
    return ZLabelText::ZgetLabelText(id);
}

void zchannelShowBox(ZStringInputTextBox& box, bool shown)
{
    box.ZsetVisible(shown);
}

// The device's text, taken as the box's accepted one (leaving the box unchanged reports nothing).
void zchannelShowText(ZStringInputTextBox& box, const juce::String& text)
{
    box.acceptedText = text;
    box.ZsetTextValue(text);
}
} // namespace

ZDanteDeviceSetupChannelScreen::ZDanteDeviceSetupChannelScreen()
    : muteAllButton(zchannelLabel(290)), unmuteAllButton(zchannelLabel(291))
{
    // The rows are made when a device first needs them: every text box costs the window system
    // a round trip when it is made and when it goes, and most devices have few channels.
    for (juce::Button* b : std::initializer_list<juce::Button*>{&muteAllButton, &unmuteAllButton})
    {
        b->addListener(this);
        addChildComponent(b);
    }
    // The width of 480 is the least the dialog later gives this page; the height is a placeholder
    // until ZshowLists works it out from the number of rows.
    setSize(480, 10);
}

// Rows are only ever added, never removed, so a device with fewer channels hides the surplus rows
// instead. The four arrays grow together, which is why receiveBoxes.size() serves as the row count
// for all of them. With 8 rows present, a count of 16 makes rows 8 to 15, and a later count of 4
// returns at once.
void ZDanteDeviceSetupChannelScreen::zmakeRows(int count)
{
    count = juce::jmin(count, C_rows);
    if (count <= receiveBoxes.size())
        return;
    for (int i = receiveBoxes.size(); i < count; ++i)
    {
        auto* receive = receiveBoxes.add(new ZStringInputTextBox());
        // The ID carries the channel number: ZpropertyDataChangedHandler subtracts the same first
        // ID to find the row again, so a box must keep its place in the array.
        receive->propertyID = C_receiveFirstID + i;
        receive->ZaddListener(this);
        addChildComponent(receive->ZgetPropertyUI());
        // New rows start hidden. ZshowLists goes through the visibility of a side only when that
        // side's count changes, so a row added for the sake of the other side has to be hidden
        // already.
        zchannelShowBox(*receive, false);
        auto* transmit = transmitBoxes.add(new ZStringInputTextBox());
        transmit->propertyID = C_transmitFirstID + i;
        transmit->ZaddListener(this);
        addChildComponent(transmit->ZgetPropertyUI());
        zchannelShowBox(*transmit, false);
        auto* name = transmitNameLabels.add(new juce::Label());
        name->setJustificationType(juce::Justification::centredRight);
        name->setColour(juce::Label::backgroundColourId, ZGUIConstant::C_dialogEditorDisabledBackgroundColour);
        addChildComponent(name);
        auto* mute = muteButtons.add(new juce::TextButton(zchannelLabel(288)));
        mute->addListener(this);
        addChildComponent(mute);
    }
    // The new controls have no bounds yet, and the page's own size may not change afterwards, so
    // they are placed here.
    resized();
}

ZDanteDeviceSetupChannelScreen::~ZDanteDeviceSetupChannelScreen()
{
    // Detaching here, while this class's part of the object still exists, keeps notices from
    // reaching a half-destroyed page. The base destructor calls zdetach again and then finds
    // nothing attached.
    zdetach();
}

ZPhysicalDevice* ZDanteDeviceSetupChannelScreen::zdevice() const
{
    return ZgetPhysicalDevice();
}

void ZDanteDeviceSetupChannelScreen::ZactivateScreen(ZDanteConnectionDetailDevice* detail, bool)
{
    // Listening only after the rows are shown: the device is read first.
    zattach(detail, static_cast<ZDanteConnectionListener*>(this));
    // zattach has already let go of the previous device. With nothing attached, paint draws the
    // background only.
    if (detail == nullptr)
        return;
    ZshowLists(ZDanteChannelLists::ZreadDevice(zdevice()));
}

// Brings the page in line with one reading of the device: rows are made first, then shown or
// hidden, then filled, and last the page height follows the longer side. Visibility is touched
// only where a count differs from the one shown last, so refreshing the same device costs just the
// text updates.
void ZDanteDeviceSetupChannelScreen::ZshowLists(const ZDanteChannelLists& lists)
{
    zmakeRows(juce::jmax(lists.receiveCount, lists.transmitCount));
    if (lists.receiveCount != receiveShown)
    {
        for (int r = 0; r < receiveBoxes.size(); ++r)
            zchannelShowBox(*receiveBoxes[r], r < lists.receiveCount);
        receiveShown = lists.receiveCount;
    }
    if (lists.transmitCount != transmitShown)
    {
        for (int t = 0; t < transmitBoxes.size(); ++t)
        {
            const bool shown = t < lists.transmitCount;
            zchannelShowBox(*transmitBoxes[t], shown);
            transmitNameLabels[t]->setVisible(shown);
            muteButtons[t]->setVisible(shown);
        }
        transmitShown = lists.transmitCount;
    }
    muteAllButton.setVisible(lists.transmitCount >= 1);
    unmuteAllButton.setVisible(true);
    // Without a receive reading the boxes keep the text they had. The loop also stops at the end
    // of the names, as the list may be shorter than the channel count.
    if (lists.haveReceive)
        for (int r = 0; r < receiveShown && r < lists.receiveNames.size(); ++r)
            zchannelShowText(*receiveBoxes[r], lists.receiveNames[r]);
    // The editable box takes the label, while the channel name goes to the read-only field beside
    // it. The mute button shows text 289 for a muted channel and 288 for an unmuted one.
    if (lists.haveTransmit && lists.transmitCount > 0)
        for (int t = 0; t < transmitShown && t < lists.transmitNames.size(); ++t)
        {
            zchannelShowText(*transmitBoxes[t], lists.transmitLabels[t]);
            transmitNameLabels[t]->setText(lists.transmitNames[t], juce::dontSendNotification);
            muteButtons[t]->setButtonText(zchannelLabel(lists.transmitMutes[t] ? 289 : 288));
        }
    // Rows start at y 95 and are 23 apart. With 16 channels on the longer side the height is 23 *
    // 16 + 115 = 483; the last row ends at 95 + 23 * 15 + 20 = 460, which leaves 23 pixels for the
    // group frame and margin.
    setSize(getWidth(), 23 * juce::jmax(receiveShown, transmitShown) + 115);
    // setSize calls resized only when the size really changes, so the layout is asked for
    // explicitly.
    resized();
    // The row numbers are painted from receiveShown and transmitShown, not held in labels, so a
    // changed count needs a repaint to appear.
    repaint();
}

// Guards the row arrays against channel numbers from device notices. Only a number of C_rows or
// more is logged as an error; a negative one, or one whose row does not exist yet, is dropped
// silently.
bool ZDanteDeviceSetupChannelScreen::zchannelInRange(const char* handler, int channel) const
{
    if (channel >= C_rows)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDanteDeviceSetupChannelScreen::") + handler +
                                      ": channel number too large:" + juce::String(channel));
        return false;
    }
    // A channel of a row not made yet is shown from the device when its row is made.
    return channel >= 0 && channel < receiveBoxes.size();
}

void ZDanteDeviceSetupChannelScreen::ZdanteConnectionInputModifiedHandler(ZorvanDanteConnectionChangeType kind,
                                                                          ZBaseDevice* device, int channel)
{
    if (!zchannelInRange("ZdanteConnectionInputModifiedHandler", channel) || device == nullptr)
        return;
    if (kind != Z_DANTE_RECEIVE_NAME && kind != Z_DANTE_RECEIVE_NAME_CONFIRMED)
        return;
    // The notice says only which channel changed; the name itself is read again from the attached
    // device. The device passed in is tested for null and not used further. With no Dante side the
    // box becomes empty.
    ZNetworkAudioFacet* physical = ZgetDanteSide();
    zchannelShowText(*receiveBoxes[channel],
                     physical != nullptr ? physical->ZgetDanteReceiveChannelName(channel) : juce::String());
}

void ZDanteDeviceSetupChannelScreen::ZdanteConnectionOutputModifiedHandler(ZorvanDanteConnectionChangeType kind,
                                                                           ZBaseDevice* device, int channel)
{
    if (!zchannelInRange("ZdanteConnectionOutputModifiedHandler", channel) || device == nullptr)
        return;
    ZNetworkAudioFacet* physical = ZgetDanteSide();
    // Each kind refreshes one control of the row, and a confirmed change is treated like an
    // unconfirmed one. Other kinds leave the row alone.
    switch (kind)
    {
    case Z_DANTE_TRANSMIT_NAME:
    case Z_DANTE_TRANSMIT_NAME_CONFIRMED:
        transmitNameLabels[channel]->setText(physical != nullptr ? physical->ZgetDanteTransmitChannelName(channel)
                                                                 : juce::String(),
                                             juce::dontSendNotification);
        break;
    case Z_DANTE_TRANSMIT_LABEL:
    case Z_DANTE_TRANSMIT_LABEL_CONFIRMED:
        zchannelShowText(*transmitBoxes[channel],
                         physical != nullptr ? physical->ZgetDanteTransmitChannelLabel(channel) : juce::String());
        break;
    case Z_DANTE_TRANSMIT_MUTE:
    case Z_DANTE_TRANSMIT_MUTE_CONFIRMED:
        // A missing Dante side is shown like a muted channel, with text 289.
        muteButtons[channel]->setButtonText(
            zchannelLabel(physical == nullptr || physical->ZgetDanteTransmitChannelMuteState(channel) ? 289 : 288));
        break;
    default:
        break;
    }
}

// Called when a box has a new text. The property ID is turned back into a side and a channel:
// C_transmitFirstID + 4 is transmit channel 4, which the message prefix calls 5 because people see
// channels counted from 1.
void ZDanteDeviceSetupChannelScreen::ZpropertyDataChangedHandler(int propertyID, juce::var& value)
{
    const bool receive = propertyID >= C_receiveFirstID && propertyID < C_receiveFirstID + C_rows;
    const bool transmit = propertyID >= C_transmitFirstID && propertyID < C_transmitFirstID + C_rows;
    if (!receive && !transmit)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDanteDeviceSetupChannelScreen::ZpropertyDataChangedHandler: Invalid Property ID:" +
                          juce::String(propertyID));
        return;
    }
    const int channel = propertyID - (receive ? C_receiveFirstID : C_transmitFirstID);
    if (channel >= receiveBoxes.size())
        return;
    ZStringInputTextBox& box = *(receive ? receiveBoxes : transmitBoxes)[channel];
    // A name or label holds 1 to 32 characters; a refused one gives the device's text back.
    ZNetworkAudioFacet* physical = ZgetDanteSide();
    // The device's present text is fetched before the check, because it is what the box returns to
    // if the new one is refused.
    const juce::String shown = physical == nullptr ? juce::String()
                               : receive           ? physical->ZgetDanteReceiveChannelName(channel)
                                                   : physical->ZgetDanteTransmitChannelLabel(channel);
    const juce::String prefix = zchannelLabel(receive ? 284 : 285) + juce::String(channel + 1) + " ";
    if (!zsetup::ZcheckName(box.ZgetEditor(), prefix, shown))
    {
        zchannelShowText(box, shown);
        return;
    }
    // Reading the old text needs only a Dante side, but sending requires a Dante-capable device;
    // without one nothing is sent.
    ZNetworkAudioFacet* device = ZgetDanteCapableSide();
    if (device == nullptr)
        return;
    if (receive)
        device->ZconfigSetDeviceReceiveChannelName((unsigned int) channel, value.toString());
    else
        device->ZconfigSetDeviceTransmitChannelLabel((unsigned int) channel, value.toString());
}

void ZDanteDeviceSetupChannelScreen::buttonClicked(juce::Button* button)
{
    if (attachedDetail == nullptr)
        return;
    if (button == &muteAllButton || button == &unmuteAllButton)
    {
        // There is no single command for the whole device here: one mute setting is sent for each
        // transmit channel shown, true for the mute button and false for the other.
        if (ZNetworkAudioFacet* device = ZgetDanteCapableSide())
            for (int t = 0; t < transmitShown; ++t)
                device->ZconfigSetDeviceTransmitChannelMute((unsigned int) t, button == &muteAllButton);
        return;
    }
    // The lookup compares addresses only, and the position found is the channel number. A button
    // outside the array gives -1 and is ignored.
    const int t = muteButtons.indexOf(static_cast<juce::TextButton*>(button));
    if (t < 0)
        return;
    ZNetworkAudioFacet* device = ZgetDanteCapableSide();
    const auto* muted = device != nullptr ? device->ZgetDanteTransmitChannelMuteStates() : nullptr;
    // The new state is the opposite of the one the device reports, not of the button's text. No
    // state list means no command.
    if (muted != nullptr)
        device->ZconfigSetDeviceTransmitChannelMute((unsigned int) t, !(*muted)[(size_t) t]);
}

// Places every row made so far, hidden ones included, so showing a row needs no new layout. The
// column positions are worked out again in paint, and both must change together or the painted
// headings and numbers drift away from the controls.
void ZDanteDeviceSetupChannelScreen::resized()
{
    const int w = getWidth();
    // The name field and the label box share what the fixed gaps leave of the right-hand part. At
    // width 480, left is 192 and half is (288 - 160) / 2 = 64; the label box then starts at 356
    // and ends at 420, just where the mute button begins (w - 60).
    const int half = (int) (0.6 * w - 160) / 2;
    const int left = (int) (0.4 * w);
    for (int i = 0; i < receiveBoxes.size(); ++i)
    {
        const int y = 95 + 23 * i;
        receiveBoxes[i]->ZsetSizeAndPosition(90, y, left - 120, 20);
        transmitNameLabels[i]->setBounds(left + 90, y, half, 20);
        transmitBoxes[i]->ZsetSizeAndPosition(left + half + 100, y, half, 20);
        muteButtons[i]->setBounds(w - 60, y, 40, 20);
    }
    muteAllButton.setBounds(w - 120, 30, 100, 20);
    unmuteAllButton.setBounds(w - 120, 50, 100, 20);
}

void ZDanteDeviceSetupChannelScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    if (attachedDetail == nullptr)
        return;
    const int w = getWidth();
    const int h = getHeight();
    const int left = (int) (0.4 * w);
    const int half = (int) (0.6 * w - 160) / 2;
    zsetup::ZdrawGroup(g, 10, 10, left - 10, h - 20);
    zsetup::ZdrawGroup(g, left + 10, 10, w - left - 20, h - 20);
    const juce::Colour text = ZGUIConstant::C_dialogScreenTextColour;
    const float large = ZLookAndFeel::C_fontSizeLarge;
    zsetup::ZdrawText(g, zchannelLabel(286), 10, 12, left - 10, 20, large, text, juce::Justification::centred);
    zsetup::ZdrawText(g, zchannelLabel(287), left + 10, 12, w - left - 20, 20, large, text,
                      juce::Justification::centred);
    // The column headings occupy y 75 to 95, directly above the first row, and use the same x and
    // width as the boxes below them.
    zsetup::ZdrawText(g, zchannelLabel(114), 90, 75, left - 120, 20, large, text, juce::Justification::centred);
    zsetup::ZdrawText(g, zchannelLabel(114), left + 90, 75, half, 20, large, text, juce::Justification::centred);
    zsetup::ZdrawText(g, zchannelLabel(112), left + half + 100, 75, half, 20, large, text,
                      juce::Justification::centred);
    // Only the rows in use get a number, counted from 1, at the same 23-pixel step as the
    // controls.
    for (int i = 0; i < receiveShown; ++i)
        zsetup::ZdrawText(g, zchannelLabel(284) + juce::String(i + 1), 20, 95 + 23 * i, 60, 20, large, text,
                          juce::Justification::centredRight);
    for (int i = 0; i < transmitShown; ++i)
        zsetup::ZdrawText(g, zchannelLabel(285) + juce::String(i + 1), left + 20, 95 + 23 * i, 60, 20, large, text,
                          juce::Justification::centredRight);
}
