#pragma once
// The download server of design templates, played by the HTTPS test peer: archives published
// under "Templates/" of a temporary folder, and the network seam pointed at the peer. Leaving,
// it forgets the template list and empties the template cache of the data folder.
#include "ZHTTPTestPeer.h"
#include "ZTestSupport.h"

#include "core/ZDSPDesignInfo.h"
#include "core/ZSystemSetting.h"
#include "network/transport/ZNetworkSeams.h"

#include <memory>
#include <utility>
#include <vector>

namespace ztest
{
class ZDesignTemplateTestServer
{
public:
    // The address the template list names; the seam sends it to the peer.
    static constexpr const char* C_site = "https://dl.example.com/zadudedi/Templates/";

    ~ZDesignTemplateTestServer()
    {
        ZNetworkEnvironment::ZsetTestEnvironment({}); // the test main's, for the tests after this one
        ZDSPDesignInfo::C_downloaded.ZcleanupList();
        Zcache().deleteRecursively();
    }

    // Starts the peer and points downloads at it; the cache starts empty.
    bool Zstart()
    {
        Zcache().deleteRecursively();
        if (!downloads.file("Templates").createDirectory())
            return false;
        peer = std::make_unique<ZHTTPTestPeer>(
            true, juce::File(), "127.0.0.1",
            juce::StringArray{"ZHTTP_TEST_DOWNLOADS=" + downloads.dir.getFullPathName()});
        if (!peer->ZisRunning())
            return false;
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.certificateAuthorityFile = peer->ZcertificateFile().getFullPathName();
        environment.downloadServer = peer->Zurl("");
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        return true;
    }

    bool Zpublish(const juce::String& name, const std::vector<std::pair<juce::String, juce::MemoryBlock>>& entries)
    {
        juce::ZipFile::Builder builder;
        for (const auto& [path, data] : entries)
            builder.addEntry(new juce::MemoryInputStream(data, true), 9, path, juce::Time::getCurrentTime());
        juce::MemoryOutputStream out;
        builder.writeToStream(out, nullptr);
        return downloads.file("Templates/" + name).replaceWithData(out.getData(), out.getDataSize());
    }

    // An 8 x 8 PNG picture of one colour.
    static juce::MemoryBlock Zpicture(juce::Colour colour)
    {
        juce::Image image(juce::Image::ARGB, 8, 8, true);
        image.clear(image.getBounds(), colour);
        juce::MemoryBlock picture;
        juce::MemoryOutputStream out(picture, false);
        juce::PNGImageFormat().writeImageToStream(image, out);
        return picture;
    }

    // Loads the list text as the downloaded template list.
    static void ZloadList(const juce::String& xml)
    {
        juce::String version;
        ZDSPDesignInfo::C_downloaded.ZloadFromText(xml, ZSystemSetting::C_Singleton.dataFolder, version);
    }

    static juce::File Zcache()
    {
        return juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile(ZDSPDesignInfo::C_cacheFolderName);
    }

    TempFolder downloads;
    std::unique_ptr<ZHTTPTestPeer> peer;
};
} // namespace ztest
