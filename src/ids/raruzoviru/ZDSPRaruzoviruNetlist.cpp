#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "core/ZUtility.h"

#include "core/ZLogger.h"
#include "ids/ZImageFile.h"

namespace
{
// The text as the inside of a JSON string (ZUtility::ZconvertTextForJSON); a text with nothing
// to escape is copied as it is.
void zappendJSON(juce::MemoryOutputStream& out, const juce::String& text)
{
    const char* bytes = text.toRawUTF8();
    const size_t size = text.getNumBytesAsUTF8();
    for (size_t i = 0; i < size; ++i)
    {
        const auto c = (unsigned char) bytes[i];
        if (c < 0x20 || c == '"' || c == '\\' || c == '<' || c == 0xE2)
        {
            out << ZUtility::ZconvertTextForJSON(text);
            return;
        }
    }
    out.write(bytes, size);
}
} // namespace

ZDSPRaruzoviruNetlist::ZDSPRaruzoviruNetlist() = default;

ZDSPRaruzoviruNetlist::~ZDSPRaruzoviruNetlist() = default;

void ZDSPRaruzoviruNetlist::ZinitializeNetlistHeader(juce::uint64 deviceId, juce::uint32 numCores)
{
    if (numCores > C_maxNumOfCores || numCores == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPRaruzoviruNetlist::ZinitializeNetlistHeader: exceed max number of core");
        return;
    }
    zinitializeTolmarHeader(deviceId, numCores);
    parameterDescription.reset();
}

juce::String ZDSPRaruzoviruNetlist::ZgenerateHash()
{
    hash = ZImageFile::ZgenerateDigest(parameterDescription.getData(), parameterDescription.getDataSize());
    return hash;
}

void ZDSPRaruzoviruNetlist::ZwriteParameterTarget(const juce::String& resource, const juce::String& alias,
                                                  const juce::String& dspString, juce::uint32 target,
                                                  const juce::String& defaultValue, const juce::String& minValue,
                                                  const juce::String& maxValue)
{
    const char* processor = target == 1 ? "vaze2" : target == 2 ? "awdsp" : "vaze1";
    auto& out = parameterDescription;
    const auto line = [&out](const char* name, const juce::String& value, bool last)
    {
        out << "    \"" << name << "\":\"";
        zappendJSON(out, value);
        out << (last ? "\"\n" : "\",\n");
    };
    if (out.getDataSize() != 0)
        out << ",\n";
    out << "  {\n";
    line("resource", resource, false);
    line("alias", alias, false);
    line("dsp string", dspString, false);
    line("target", processor, false);
    line("default", defaultValue, false);
    line("min", minValue, false);
    line("max", maxValue, true);
    out << "  }";
}

void ZDSPRaruzoviruNetlist::ZdumpParamSection()
{
    juce::MemoryOutputStream out;
    ZImageFile::ZappendDumpText(out, (const char*) parameterDescription.getData(), parameterDescription.getDataSize());
    ZImageFile::ZappendDumpText(out, "]");
    zwriteDumpFile(C_debugDumpFileName, out);
}
