#include "app/ZMainWindow.h"

#include "core/ZDeviceID.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"

ZMainWindow::ZMainWindow(const juce::String& title)
    : juce::DocumentWindow(title, juce::Colours::black, juce::DocumentWindow::allButtons)
{
    setUsingNativeTitleBar(true);
    setResizable(true, true);
    centreWithSize(1280, 800);
    setVisible(true);
    startTimer(50);
}

ZMainWindow::~ZMainWindow()
{
    stopTimer();
}

void ZMainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}

void ZMainWindow::timerCallback()
{
    stopTimer();
    if (startupPhase == 1)
        zstartupPhase1();
}

juce::StringArray ZMainWindow::ZgetInterfaceAddresses()
{
    juce::StringArray addresses;
    for (const auto& address : juce::IPAddress::getAllAddresses(false))
    {
        const juce::String text = address.toString();
        if (ZUtility::C_filterOutIPs.contains(text) || addresses.contains(text))
            continue;
        unsigned char bytes[4] = {0, 0, 0, 0};
        ZUtility::ZconvertStringToIPAddress(text, bytes);
        if ((bytes[0] & 0xF0) == 0xE0)
            continue;
        addresses.add(text);
    }
    return addresses;
}

void ZMainWindow::zstartupPhase1()
{
    startupPhase = 0;
    ZSystemSetting& settings = ZSystemSetting::C_Singleton;

    const juce::StringArray addresses = ZgetInterfaceAddresses();
    settings.noNetworkInterface = addresses.isEmpty();
    if (settings.noNetworkInterface)
        ZLogger::Zlog(ZLOG_ERROR, "Console->timerCallback:  No network interface detected.");

    // The computer's own identity; the Varnello record takes the base record's place once it exists.
    ZSystemSetting::ZinitializeSystemDevice(new ZDeviceID(), "00-00-00-00-00-65",
                                            addresses.isEmpty() ? juce::String() : addresses[0], addresses);
    startupPhase = 2;
}
