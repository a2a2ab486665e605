// The ZWP I/O proxy's reads of a box's Bluetooth, USB and amplifier settings: one "Get" of the
// numeric keys and one "GetStr" of the text keys, stored in the identity only when both replies
// were "Ok" frames that parse.
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"
#include "proxy/tolmar/ZSetupTabReplies.h"

#include "core/ZLogger.h"
#include "network/tolmar/ZTolmarService.h"
#include "proxy/tolmar/ZTolmarFamily.h"

namespace
{
using Key = ZTolmarZWPIODeviceProxy::ZInfoKey;
using Values = std::vector<ZTolmarZWPIODeviceProxy::ZInfoValue>;
constexpr auto c_one = ZTolmarZWPIODeviceProxy::Z_INFO_FLAG_ONE;
constexpr auto c_nonzero = ZTolmarZWPIODeviceProxy::Z_INFO_FLAG_NONZERO;
constexpr auto c_integer = ZTolmarZWPIODeviceProxy::Z_INFO_INTEGER;
constexpr auto c_text = ZTolmarZWPIODeviceProxy::Z_INFO_TEXT;

const std::vector<Key> c_bluetoothNumbers{{"/CPU/BT/Enable", c_one},
                                          {"/CPU/BT/Pairing", c_one},
                                          {"/CPU/BT/LED", c_one},
                                          {"/CPU/BT/ConnectionMode", c_integer},
                                          {"/CPU/BT/SupportedProfile", c_integer},
                                          {"/CPU/BT/PIN", c_one}};
const std::vector<Key> c_bluetoothTexts{{"/CPU/BT/BroadcastName", c_text}, {"/CPU/BT/PinCode", c_text}};
const std::vector<Key> c_usbNumbers{{"/CPU/USB/Enable", c_one}, {"/CPU/USB/ID", c_integer}};
const std::vector<Key> c_usbTexts{{"/CPU/USB/Name", c_text}};

// The amplifier's 27 numeric keys in request order, and its five names.
std::vector<Key> zampNumbers()
{
    std::vector<Key> keys{{"/CPU/PIRRA-AMP/InStatus", c_integer}};
    static const char* const numbered[] = {
        "/CPU/PIRRA-AMP/Out1Status", "/CPU/PIRRA-AMP/Out2Status", "/CPU/PIRRA-AMP/Out3Status",
        "/CPU/PIRRA-AMP/Out4Status", "/CPU/PIRRA-AMP/Out1Config", "/CPU/PIRRA-AMP/Out2Config",
        "/CPU/PIRRA-AMP/Out3Config", "/CPU/PIRRA-AMP/Out4Config", "/CPU/PIRRA-AMP/Ch1Test",
        "/CPU/PIRRA-AMP/Ch2Test",    "/CPU/PIRRA-AMP/Ch3Test",    "/CPU/PIRRA-AMP/Ch4Test"};
    for (const char* path : numbered)
        keys.push_back({path, c_integer});
    for (const char* path : {"/CPU/PIRRA-AMP/TestTone", "/CPU/PIRRA-AMP/TestVol", "/CPU/PIRRA-AMP/StartTest",
                             "/CPU/PIRRA-AMP/InPower"})
        keys.push_back({path, c_integer});
    keys.push_back({"/CPU/PIRRA-AMP/Standby", c_nonzero});
    for (const char* path : {"/CPU/PIRRA-AMP/Ch1Impedance", "/CPU/PIRRA-AMP/Ch2Impedance",
                             "/CPU/PIRRA-AMP/Ch3Impedance", "/CPU/PIRRA-AMP/Ch4Impedance"})
        keys.push_back({path, c_integer});
    for (const char* path : {"/CPU/PIRRA-AMP/MasterMute", "/CPU/PIRRA-AMP/Ch1Mute", "/CPU/PIRRA-AMP/Ch2Mute",
                             "/CPU/PIRRA-AMP/Ch3Mute", "/CPU/PIRRA-AMP/Ch4Mute"})
        keys.push_back({path, c_nonzero});
    return keys;
}
const std::vector<Key> c_ampNumbers = zampNumbers();
const std::vector<Key> c_ampTexts{{"/CPU/PIRRA-AMP/MicName", c_text},
                                  {"/CPU/PIRRA-AMP/Ch1Name", c_text},
                                  {"/CPU/PIRRA-AMP/Ch2Name", c_text},
                                  {"/CPU/PIRRA-AMP/Ch3Name", c_text},
                                  {"/CPU/PIRRA-AMP/Ch4Name", c_text}};

// Leading blanks, an optional sign, then decimal digits; 0 without a digit. Wraps at 32 bits.
juce::int32 zdecimal(const juce::uint8* bytes, juce::uint32 length)
{
    juce::uint32 i = 0;
    while (i < length && (bytes[i] == ' ' || (bytes[i] >= '\t' && bytes[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < length && (bytes[i] == '+' || bytes[i] == '-'))
        negative = bytes[i++] == '-';
    juce::uint32 value = 0;
    for (; i < length && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
        value = value * 10u + (juce::uint32)(bytes[i] - '0');
    return (juce::int32)(negative ? 0u - value : value);
}

// Bytes up to the first zero byte, each one ISO 8859-1 character.
juce::String zlatin1(const juce::uint8* bytes, juce::uint32 length)
{
    juce::String text;
    for (juce::uint32 i = 0; i < length && bytes[i] != 0; ++i)
        text += (juce::juce_wchar) bytes[i];
    return text;
}

// The request of one group: every key with the value "0".
bool zbuildRequest(ZTolmarMessage& message, ZorvanTolmarCommandID command, const std::vector<Key>& keys)
{
    if (!message.ZinitializeMessage(command))
        return false;
    for (const auto& key : keys)
        if (message.ZaddSegment(command, key.path, "0") == 0)
            return false;
    return true;
}
} // namespace

const std::vector<Key>& ZSetupTabReplies::ZinfoKeys(ZInfoGroup group, bool texts)
{
    switch (group)
    {
    case Z_GROUP_BLUETOOTH:
        return texts ? c_bluetoothTexts : c_bluetoothNumbers;
    case Z_GROUP_USB:
        return texts ? c_usbTexts : c_usbNumbers;
    case Z_GROUP_AMPLIFIER:
    default:
        return texts ? c_ampTexts : c_ampNumbers;
    }
}

bool ZTolmarZWPIODeviceProxy::ZparseInfoReply(const juce::uint8* frame, juce::uint32 length,
                                              const std::vector<ZInfoKey>& keys, std::vector<ZInfoValue>& values)
{
    if (frame == nullptr || ZTolmarMessage::ZobtainValidateCommandID(frame, length) != TOLMAR_CMD_OK)
        return false;
    bool texts = false;
    for (const auto& key : keys)
        texts = texts || key.kind == Z_INFO_TEXT;
    ZTolmarNumericMessage numeric;
    ZTolmarStringMessage text;
    ZTolmarMessage& parser = texts ? (ZTolmarMessage&) text : (ZTolmarMessage&) numeric;
    if (!parser.ZinterpretMessageBuffer(frame, length))
        return false;
    std::vector<ZInfoValue> read(keys.size());
    const juce::uint8* t = nullptr;
    const juce::uint8* v = nullptr;
    juce::uint32 tl = 0, vl = 0;
    int segments = 0;
    while (parser.ZinterpretNextSegment(t, tl, v, vl))
    {
        ++segments;
        if (t == nullptr)
            continue;
        for (size_t i = 0; i < keys.size(); ++i)
        {
            const size_t pathLength = std::strlen(keys[i].path);
            if (pathLength != tl || std::memcmp(t, keys[i].path, tl) != 0)
                continue;
            auto& value = read[i];
            value = {};
            if (v == nullptr || vl == 0)
                break;
            switch (keys[i].kind)
            {
            case Z_INFO_FLAG_ONE:
                value.number = vl == 1 && v[0] == '1' ? 1 : 0;
                break;
            case Z_INFO_FLAG_NONZERO:
                value.number = zdecimal(v, vl) != 0 ? 1 : 0;
                break;
            case Z_INFO_INTEGER:
                value.number = zdecimal(v, vl);
                break;
            case Z_INFO_TEXT:
                value.text = zlatin1(v, vl);
                break;
            }
            break;
        }
    }
    // A device answers every request with segments: a reply without one is not an answer.
    if (segments == 0)
        return false;
    values = std::move(read);
    return true;
}

bool ZTolmarZWPIODeviceProxy::zreadDeviceInfo(
    const std::vector<ZInfoKey>& numericKeys, const std::vector<ZInfoKey>& textKeys, const char* serviceName,
    const std::function<void(ZTolmarDeviceID&, const std::vector<ZInfoValue>&, const std::vector<ZInfoValue>&)>&
        store)
{
    const juce::String prefix = "ZTolmarService->" + juce::String(serviceName) + ": ";
    auto* identity = ZgetTolmarDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZTolmarDeviceID>();
    if (identity == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarService::" + juce::String(serviceName) + ": Null device to send to! Operation aborted!");
        return false;
    }
    const juce::String requestFailed = prefix + "Error writing TCP message to remote. Checking whether need to retry...";
    // A reply that does not parse fails the read: no row of zeros reaches the identity.
    const juce::String unreadable = prefix + "Error reading reply";
    juce::MemoryBlock reply(C_infoReplySize);
    juce::uint32 length = 0;

    ZTolmarNumericMessage numericRequest;
    if (!zbuildRequest(numericRequest, TOLMAR_CMD_GET, numericKeys) ||
        !ZTolmarFamily::Zservice()->control.ztcpSendControlCommandAndGetReply(identityCopy.get(), &numericRequest,
                                                                              reply, length) ||
        length == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, requestFailed);
        return false;
    }
    Values numbers;
    if (!ZparseInfoReply((const juce::uint8*) reply.getData(), juce::jmin(length, (juce::uint32) reply.getSize()),
                         numericKeys, numbers))
    {
        ZLogger::Zlog(ZLOG_ERROR, unreadable);
        return false;
    }

    ZTolmarStringMessage textRequest;
    length = 0;
    if (!zbuildRequest(textRequest, TOLMAR_CMD_GETSTR, textKeys) ||
        !ZTolmarFamily::Zservice()->control.ztcpSendControlCommandAndGetReply(identityCopy.get(), &textRequest, reply,
                                                                              length) ||
        length == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, requestFailed);
        return false;
    }
    Values texts;
    if (!ZparseInfoReply((const juce::uint8*) reply.getData(), juce::jmin(length, (juce::uint32) reply.getSize()),
                         textKeys, texts))
    {
        ZLogger::Zlog(ZLOG_ERROR, unreadable);
        return false;
    }
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        store(*identity, numbers, texts);
    }
    ZsendActionMessage(Z_ACTION_STATUS_FLAG_CHANGED);
    return true;
}

bool ZTolmarZWPIODeviceProxy::zreadDeviceBluetoothInfo()
{
    return zreadDeviceInfo(c_bluetoothNumbers, c_bluetoothTexts, "ZreadDeviceBluetoothInfo",
                           [](ZTolmarDeviceID& id, const Values& n, const Values& t)
                           {
                               id.deviceBTEnabled = n[0].number != 0;
                               id.deviceBTPairing = (juce::uint8) n[1].number;
                               id.deviceBTLED = (juce::uint8) n[2].number;
                               id.deviceBTConnectionMode = n[3].number;
                               id.deviceBTSupportedProfile = n[4].number;
                               id.deviceBTPin = (juce::uint8) n[5].number;
                               id.deviceBTBroadcastName = t[0].text;
                               id.deviceBTPinCode = t[1].text;
                           });
}

bool ZTolmarZWPIODeviceProxy::zreadDeviceUSBInfo()
{
    return zreadDeviceInfo(c_usbNumbers, c_usbTexts, "ZreadDeviceUSBInfo",
                           [](ZTolmarDeviceID& id, const Values& n, const Values& t)
                           {
                               id.deviceUSBEnabled = n[0].number != 0;
                               id.deviceUSBID = n[1].number;
                               id.deviceUSBName = t[0].text;
                           });
}

bool ZTolmarZWPIODeviceProxy::zreadDeviceAmpInfo()
{
    return zreadDeviceInfo(c_ampNumbers, c_ampTexts, "ZreadDeviceAmpInfo",
                           [](ZTolmarDeviceID& id, const Values& n, const Values& t)
                           {
                               int i = 0;
                               id.deviceAmpInputStatus = n[(size_t) i++].number;
                               for (auto& v : id.deviceAmpOutputStatus)
                                   v = n[(size_t) i++].number;
                               for (auto& v : id.deviceAmpOutputConfig)
                                   v = n[(size_t) i++].number;
                               for (auto& v : id.deviceAmpTestSetting)
                                   v = n[(size_t) i++].number;
                               id.deviceAmpTestTone = n[(size_t) i++].number;
                               id.deviceAmpTestVolume = n[(size_t) i++].number;
                               id.deviceAmpStartTest = n[(size_t) i++].number;
                               id.deviceAmpInputPower = n[(size_t) i++].number;
                               id.deviceAmpStandby = n[(size_t) i++].number != 0;
                               for (auto& v : id.deviceAmpImpedance)
                                   v = n[(size_t) i++].number;
                               id.deviceAmpMasterMute = n[(size_t) i++].number != 0;
                               for (auto& v : id.deviceAmpChannelMute)
                                   v = n[(size_t) i++].number != 0;
                               id.deviceAmpMicName = t[0].text;
                               for (int c = 0; c < 4; ++c)
                                   id.deviceAmpChannelName[c] = t[(size_t) c + 1].text;
                           });
}
