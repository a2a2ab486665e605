// A generic parameter bound to a protocol read from arbitrary bytes: each message's fields that
// take another parameter's value give exactly one related parameter each, whatever their key
// attribute entries say.
#include "core/ZInputText.h"
#include "definitions/generic/ZGenericProtocolDescription.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "ids/generic/ZGenericParameterIDInitializer.h"
#include "proxy/generic/ZDSPGenericProxy.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int zfuzz_generic_binding_fuzzer(const uint8_t* data, size_t size)
{
    auto element = ZInputText::ZparseXMLBytes(data, size, nullptr);
    if (element == nullptr)
        return 0;
    ZGenericProtocolDescription description;
    description.ZloadXML(element.get());
    ZDSPGenericParameterID parameter;
    ZGenericParameterIDInitializer::ZinitializeParameterIDData(description, &parameter);
    parameter.deviceIP = "127.0.0.1";
    for (auto* message : description.ZgetMessages())
    {
        if (message == nullptr)
            continue;
        size_t proxyFields = 0;
        for (const auto& field : message->fieldList)
            proxyFields += field != nullptr && field->IS_PROXY ? 1 : 0;
        const auto related = ZDSPGenericProxy::ZderiveRelatedParameters(*message, parameter);
        if (related.size() != proxyFields)
            std::abort();
        for (const auto& derived : related)
        {
            juce::String text;
            for (int i = 0; i < derived->numOfKeyAttr; ++i)
                derived->ZreadKeyAttr((unsigned int) i, text);
            (void) derived->ZgenerateProxyKey();
        }
    }
    return 0;
}
