#include "core/va232/ZVA232ConfigurationCode.h"

#include "core/ZFamilySettings.h"

#include <cstring>
#include <mutex>

namespace
{
// The code, kept apart from the other settings: workers read it.
std::mutex g_va232CodeLock;
juce::String g_va232Code;
} // namespace

namespace ZVA232ConfigurationCode
{
juce::String ZgetSetting()
{
    std::lock_guard<std::mutex> guard(g_va232CodeLock);
    return g_va232Code;
}

void ZsetSetting(const juce::String& code)
{
    std::lock_guard<std::mutex> guard(g_va232CodeLock);
    g_va232Code = code;
}

juce::String ZgetCode()
{
    const juce::String code = ZgetSetting();
    const char* bytes = code.toRawUTF8();
    bool digits = std::strlen(bytes) == 6;
    for (int i = 0; digits && i < 6; ++i)
        digits = bytes[i] >= '0' && bytes[i] <= '9';
    return digits ? code : juce::String(C_defaultCode);
}
} // namespace ZVA232ConfigurationCode

namespace
{
const ZFamilyTextSetting c_va232CodeSetting{"VA232_CONFIG_CODE", &ZVA232ConfigurationCode::ZgetSetting,
                                            &ZVA232ConfigurationCode::ZsetSetting};
} // namespace

const ZFamilyTextSetting& ZFamilySettings::Zva232Code()
{
    return c_va232CodeSetting;
}
