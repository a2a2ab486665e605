// Device replies behind the resource, Bluetooth, USB and amplifier tabs: any bytes read as the
// resource "Get" reply and as the "Get" and "GetStr" replies of each information group, with the
// keys the tabs' reads use. A resource frame that does not parse leaves what was held.
#include "ZFuzzInfoReply.h"

#include "proxy/tolmar/ZSetupTabReplies.h"

extern "C" int zfuzz_setup_tab_replies_fuzzer(const uint8_t* data, size_t size)
{
    ZSetupTabReplies::ZResourceValues resource;
    resource.fill(-7);
    if (!ZSetupTabReplies::ZparseResourceReply(data, (juce::uint32) size, resource))
        for (auto value : resource)
            if (value != -7)
                __builtin_trap();
    for (auto group : {ZSetupTabReplies::Z_GROUP_BLUETOOTH, ZSetupTabReplies::Z_GROUP_USB,
                       ZSetupTabReplies::Z_GROUP_AMPLIFIER})
        for (bool texts : {false, true})
            ZcheckInfoReply(data, size, ZSetupTabReplies::ZinfoKeys(group, texts));
    return 0;
}
