#include "network/varnello/ZVarnelloCPUMessage.h"

#include "core/ZLogger.h"

using namespace ZVarnelloFrame;

juce::uint16 ZvarnelloReplyCommand(juce::uint16 command)
{
    if (command == ZVARNELLO_CPU_PANEL_CONFIG_LOAD || command == ZVARNELLO_CPU_PANEL_IMAGE_LOAD ||
        command == ZVARNELLO_CPU_ANDROID_FIRMWARE_LOAD)
        return (juce::uint16)(command + 1);
    return (juce::uint16)(command | 0x8000);
}

ZVarnelloCPUMessage::ZVarnelloCPUMessage(std::unique_ptr<ZVarnelloPayload> payloadObject)
    : ZVarnelloMessage(std::move(payloadObject))
{
}

void ZVarnelloCPUMessage::ZinitializeMessage(unsigned short* index, void* buffer, unsigned int bufferSize)
{
    ZVarnelloMessage::ZinitializeMessage(index, buffer, bufferSize);
    zsetPayloadType(C_payloadCPU);
}

void ZVarnelloCPUMessage::ZloadCommand(juce::uint16 command, juce::uint16 presetNumber, juce::uint16 payloadSequence)
{
    ZVarnelloCPUPayload* header = ZgetCPUPayload();
    if (header == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloCPUMessage->ZloadCommand: Null payload. Command aborted!");
        return;
    }
    header->ZsetCommand(command);
    header->ZsetPresetNumber(presetNumber);
    header->ZsetPayloadSequence(payloadSequence);
}

juce::uint16 ZVarnelloCPUMessage::ZreadCommand(juce::uint16* presetNumber)
{
    ZVarnelloCPUPayload* header = ZgetCPUPayload();
    if (header == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloCPUMessage->ZreadCommand: Null payload. Command aborted!");
        if (presetNumber != nullptr)
            *presetNumber = 0;
        return ZVARNELLO_CPU_NO_COMMAND;
    }
    if (presetNumber != nullptr)
        *presetNumber = header->ZgetPresetNumber();
    return header->ZgetCommand();
}

void ZVarnelloCPUMessage::ZloadPayloadNubmer(juce::uint16 payloadSequence)
{
    ZVarnelloCPUPayload* header = ZgetCPUPayload();
    if (header == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloCPUMessage->ZloadPayloadNubmer: Null payload. Command aborted!");
        return;
    }
    header->ZsetPayloadSequence(payloadSequence);
}

namespace
{
juce::uint16 zheaderWord(const void* frame, unsigned int n, unsigned int offset, juce::uint16 fallback,
                         const char* logText)
{
    if (frame == nullptr || n < offset + 2)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(logText) + juce::String(n));
        return fallback;
    }
    return ZreadU16(static_cast<const unsigned char*>(frame) + offset);
}
} // namespace

juce::uint16 ZVarnelloCPUMessage::ZgetCPUCommand(const void* frame, unsigned int n)
{
    return zheaderWord(frame, n, C_payloadOffset, ZVARNELLO_CPU_NO_COMMAND,
                       "ZVarnelloCPUMessage->ZgetCPUCommand: Message length too short %");
}

juce::uint16 ZVarnelloCPUMessage::ZgetCPUPresetNumber(const void* frame, unsigned int n)
{
    return zheaderWord(frame, n, C_payloadOffset + 2, 0,
                       "ZVarnelloCPUMessage->ZgetCPUPresetNumber: Message length too short %");
}

juce::uint16 ZVarnelloCPUMessage::ZgetCPUPayloadSequence(const void* frame, unsigned int n)
{
    return zheaderWord(frame, n, C_payloadOffset + 4, 0,
                       "ZVarnelloCPUMessage->ZgetCPUPayloadSequence: Message length too short %");
}
