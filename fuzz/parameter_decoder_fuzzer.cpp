// Device value reports: control-string pairs read from the buffer, each target decoded by the
// parameter decoders of both families, then keyed. Input starting with "<" is also read as the
// identifier elements of a project file (DSP_CONTROL, RARUZOVIRU_CONTROL, GRAPH_CONTROL, DEV_ATTR).
#include "core/ZInputText.h"
#include "core/ZUtility.h"
#include "ids/ZControlGraphID.h"
#include "ids/generic/ZDeviceGenericParameterID.h"
#include "ids/raruzoviru/ZDSPRaruzoviruLocalParameterID.h"
#include "ids/raruzoviru/ZDSPRaruzoviruParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
// The caller owns the four identifiers and passes the same ones for every target, so each decode
// runs over whatever the previous target left in them. The dspType of the two
// ZDSPZorvanParameterID objects must already be set, since it is not set here.
void zdecodeTarget(const juce::String& target, ZDSPZorvanParameterID& tolmar, ZDSPZorvanParameterID& raruzoviruDSP,
                   ZDSPRaruzoviruParameterID& raruzoviru, ZDSPRaruzoviruLocalParameterID& local)
{
    if (tolmar.ZdecodeParameterFromControlString(target))
    {
        (void) tolmar.ZregenerateParamKey();
        (void) tolmar.ZregenerateProxyKey();
        // A decoded identifier rebuilds the same target and decodes it again.
        ZDSPZorvanParameterID again;
        // A fresh identifier holds nothing from earlier targets, so the second decode depends only
        // on the family and the rebuilt control string.
        again.dspType = ZORVAN_DSP_TYPE_TOLMAR;
        if (!again.ZdecodeParameterFromControlString(tolmar.controlString))
            __builtin_trap();
    }
    // The second decoder sees a target only when the first refuses it, so one target never builds
    // a proxy key in both. The parameter key below is rebuilt either way, which also runs it on
    // the state a refused target leaves.
    if (raruzoviru.ZdecodeParameterFromControlString(target))
        (void) raruzoviru.ZregenerateProxyKey();
    else if (raruzoviruDSP.ZdecodeParameterFromControlString(target))
        (void) raruzoviruDSP.ZregenerateProxyKey();
    (void) raruzoviru.ZregenerateParamKey();
    local.ZdecodeParameterFromControlString(target);
    (void) local.ZregenerateProxyKey();
}

// The received bytes decode as their text does.
void zcompareReceived(const char* bytes, size_t length, const juce::String& text)
{
    // Both identifiers start equal, so a difference in the results can only come from the overload
    // called.
    ZDSPZorvanParameterID fromBytes, fromText;
    fromBytes.dspType = fromText.dspType = ZORVAN_DSP_TYPE_TOLMAR;
    const bool ok = fromBytes.ZdecodeParameterFromControlString(bytes, length);
    // The text decode is the left side of the ||, so it has run before its fields are read. If the
    // bytes decode and the text does not, true != false traps at once; when both refuse, the
    // fields are not compared.
    if (ok != fromText.ZdecodeParameterFromControlString(text) ||
        (ok && (fromBytes.controlString != fromText.controlString ||
                fromBytes.ZregenerateProxyKey() != fromText.ZregenerateProxyKey())))
        __builtin_trap();
    ZDSPRaruzoviruParameterID awBytes, awText;
    const bool awOk = awBytes.ZdecodeParameterFromControlString(bytes, length);
    if (awOk != awText.ZdecodeParameterFromControlString(text) ||
        (awOk && awBytes.ZregenerateProxyKey() != awText.ZregenerateProxyKey()))
        __builtin_trap();
}

void zreadElements(const uint8_t* data, size_t size)
{
    auto root = ZInputText::ZparseXMLBytes(data, size);
    if (root == nullptr)
        return;
    // The root takes one of the 64 places, so at most 63 direct children follow and deeper
    // elements are not listed. The pointers belong to root, which must outlive this vector.
    std::vector<const juce::XmlElement*> elements{root.get()};
    for (const auto* child : root->getChildIterator())
        if (elements.size() < 64)
            elements.push_back(child);

    // Every element goes to all four readers whatever its tag, so each reader also meets elements
    // written for the others.
    for (const auto* element : elements)
    {
        ZDSPZorvanParameterID maker;
        ZDSPRaruzoviruLocalParameterID raruzoviru;
        ZControlGraphID graph;
        ZDeviceGenericParameterID attributes;
        maker.ZloadDSPParamXML(element);
        raruzoviru.ZloadDSPParamXML(element);
        graph.ZloadControlGraphParamXML(element);
        attributes.ZloadDeviceParamXMLAttribute(element);
        (void) maker.ZgenerateProxyKey();
        (void) raruzoviru.ZgenerateProxyKey();
        if (attributes.numOfDeviceAttr > 0)
            attributes.ZreplaceDeviceAttr(0, juce::String("replaced"));

        // What was read is written and read back.
        juce::MemoryOutputStream out;
        if (!maker.ZupdateDSPParamXML(&out) || !raruzoviru.ZupdateDSPParamXML(&out) ||
            !graph.ZupdateControlGraphParamXML(&out) || !attributes.ZupdateDeviceParamXML(&out))
            __builtin_trap();
        // The four writers share one stream, and XML text needs a single root element, hence the R
        // wrapper.
        auto again = ZInputText::ZparseXMLText("<R>" + out.toString() + "</R>");
        if (again == nullptr)
            __builtin_trap();
        ZDeviceGenericParameterID copy;
        copy.ZcopyFromDeviceIDObject(&attributes);
    }
}
} // namespace

extern "C" int zfuzz_parameter_decoder_fuzzer(const uint8_t* data, size_t size)
{
    // Exact-size copy so any read past the end is caught.
    std::vector<unsigned char> buffer(data, data + size);
    unsigned char* base = buffer.empty() ? nullptr : buffer.data();

    ZDSPZorvanParameterID tolmar, raruzoviruDSP;
    tolmar.dspType = ZORVAN_DSP_TYPE_TOLMAR;
    raruzoviruDSP.dspType = ZORVAN_DSP_TYPE_RARUZOVIRU;
    ZDSPRaruzoviruParameterID raruzoviru;
    ZDSPRaruzoviruLocalParameterID local;

    // These variables keep their values between calls, with position telling the next call where
    // to go on. The limit of 10000 passes ends the loop whatever the input holds.
    unsigned int position = 0;
    unsigned char *target = nullptr, *value = nullptr;
    unsigned int targetLength = 0, valueLength = 0;
    int pairs = 0;
    while (pairs++ < 10000 && ZUtility::ZobtainNextTargetDataPairFromBuffer(base, (unsigned int) size, position, target,
                                                                            targetLength, value, valueLength))
    {
        const juce::String text = ZInputText::ZdecodeText(target, targetLength);
        zdecodeTarget(text, tolmar, raruzoviruDSP, raruzoviru, local);
        zcompareReceived(reinterpret_cast<const char*>(target), targetLength, text);
        // A pair may come without a value, so the pointer is tested before it is read as a number.
        if (value != nullptr)
            (void) ZDSPParameterID::ZreadDecimal(reinterpret_cast<const char*>(value), valueLength);
    }

    // The whole input as one target.
    zdecodeTarget(ZInputText::ZdecodeText(data, size), tolmar, raruzoviruDSP, raruzoviru, local);

    // Testing size first keeps data[0] from being read on empty input. Only the very first byte
    // counts, so text with a leading space skips the element readers.
    if (size > 0 && data[0] == '<')
        zreadElements(data, size);
    return 0;
}
