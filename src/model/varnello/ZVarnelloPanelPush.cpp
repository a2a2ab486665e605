/*
 * Runs the two stages that panel pushes share, each steered by a constant record for the kind of
 * panel. The capture stage writes the device's XML to a temporary design file, reads it back into
 * a buffer obtained from the caller and has it hashed. The hand-over stage checks the physical
 * device and the images, has the configuration hashed and passes the values on to the proxy.
 * Capture has to succeed before hand-over, since the image sent is the one it fills. Nothing is
 * kept between the calls; the images belong to the caller.
 */
#include "model/varnello/ZVarnelloPanelPush.h"

#include "core/ZDeviceFiles.h"
#include "core/ZLogger.h"
#include "core/ZOutputBuffer.h"
#include "core/ZSafeFile.h"
#include "model/devices/ZDSPDeviceSteps.h"
#include "objects/ZComponent.h"
#include "proxy/ZDeviceProxy.h"
#include "texts/ZLiteral.h"

#include <limits>

// The inner braces hold the three flags given to the device's ZupdateXML, in the order
// withChildren, panelTarget, deviceTarget. The mini panel sets none, the PC panel only the last,
// and the touch panel the last two.
const ZVarnelloPanelPushKind ZVarnelloPanelPush::C_mini = {"ZVarnelloMiniDevice::ZsaveMiniPanelDeviceXML: ",
                                                           "PanelSchematic.xml",
                                                           ZORVAN_XML_CONSOLE_PROJECT,
                                                           {false, false, false},
                                                           70,
                                                           67,
                                                           18};
const ZVarnelloPanelPushKind ZVarnelloPanelPush::C_pc = {"ZVarnelloPCDevice::ZsavePCDeviceXML: ",
                                                         "PCPanelDevice.xml",
                                                         ZORVAN_XML_CONTROL_DESIGN,
                                                         {false, false, true},
                                                         74,
                                                         75,
                                                         17};
const ZVarnelloPanelPushKind ZVarnelloPanelPush::C_touch = {"ZVarnelloTouchDevice::ZsaveTouchDeviceXML: ",
                                                            "PanelDevice.xml",
                                                            ZORVAN_XML_CONTROL_DESIGN,
                                                            {false, true, true},
                                                            74,
                                                            75,
                                                            17};

// The path depends only on the mapped ID and the kind's file name, so repeated captures for one
// device use the same file.
juce::File ZVarnelloPanelPush::ZgetDesignFile(const ZVarnelloPanelPushKind& kind, juce::int64 mappedID)
{
    return ZDeviceFiles::ZgetDeviceTemporaryFile((juce::uint64) mappedID, kind.designFileName);
}

bool ZVarnelloPanelPush::ZcaptureDesign(const ZVarnelloPanelPushKind& kind, ZComponent& device, juce::int64 mappedID,
                                        const juce::String& deviceName,
                                        const std::function<unsigned char*(juce::uint32 size)>& bufferFor,
                                        const std::function<void()>& hash, juce::String& message)
{
    const juce::File file = ZgetDesignFile(kind, mappedID);
    const juce::String prefix(kind.saveLogPrefix);

    // Written beside the design file and moved onto it in one step.
    const char* failedStep = nullptr;
    // The writer calls this function with the stream to fill, and the function's false reports
    // that the content is incomplete.
    const auto written =
        ZSafeFile::ZwriteUnsynced(file,
                                  [&](juce::OutputStream& out)
                                  {
                                      // The else-if chain stops at the first step that fails and
                                      // remembers its text for the log. Finishing the buffer
                                      // counts as part of the footer step, so a failure there is
                                      // not lost.
                                      ZOutputBuffer stream(out);
                                      if (!ZXMLUtility::ZwriteXMLHeader(&stream, kind.xmlType))
                                          failedStep = "Error writing header";
                                      else if (!device.ZupdateXML(&stream, kind.writerFlags[0], kind.writerFlags[1],
                                                                  kind.writerFlags[2]))
                                          failedStep = "Error writing panel XML";
                                      else if (!ZXMLUtility::ZwriteXMLFooter(&stream) || !stream.Zfinish())
                                          failedStep = "Error writing footer";
                                      return failedStep == nullptr;
                                  });
    if (!written.ok())
    {
        // A failure to create or replace the file is named by its stage; otherwise the step noted
        // in the callback is used. If ZupdateXML returns false, for example, the log line ends in
        // "Error writing panel XML". The last text covers a write that failed although every step
        // in the callback succeeded.
        const char* line = written.stage == ZSafeFile::Z_SAFE_CREATE_FAILED    ? "Error creating temp file"
                           : written.stage == ZSafeFile::Z_SAFE_REPLACE_FAILED ? "Error copying temp file"
                           : failedStep != nullptr                             ? failedStep
                                                                               : "Error writing footer";
        ZLogger::Zlog(ZLOG_ERROR, prefix + line);
        // Nothing may stay under the design file's name after a failure, not even a file from an
        // earlier run.
        file.deleteFile();
        message << ZLiteral::ZgetLiteral(kind.saveFailedLiteral) << deviceName << "\n";
        return false;
    }
    // Reached only after a successful write, so a failed save leaves the children's modified state
    // as it was.
    device.ZpropagateChildModifiedState(false);

    // Read whole, straight into the image's new buffer.
    bool read = false;
    {
        // The inner block closes the stream before the file is deleted, as Windows does not
        // normally delete a file that is still open.
        juce::FileInputStream in(file);
        // The -1 stands for a file that could not be opened and fails the range test below. The
        // upper limit is there because the read call takes its size as an int.
        const juce::int64 length = in.openedOk() ? in.getTotalLength() : -1;
        if (length >= 0 && length <= (juce::int64) std::numeric_limits<int>::max())
        {
            const auto size = (juce::uint32) length;
            unsigned char* buffer = bufferFor(size);
            // An empty file counts as read even when no buffer was provided. Otherwise every byte
            // must arrive: 4999 bytes from a file of 5000 leave the result false.
            read = size == 0 || (buffer != nullptr && in.read(buffer, (int) size) == (int) size);
        }
    }
    // The file has served its purpose whether or not the read worked, so it goes before the result
    // is judged.
    file.deleteFile();
    if (!read)
    {
        message << ZLiteral::ZgetLiteral(68) << deviceName << "\n";
        return false;
    }
    // The hash has to wait until the buffer holds the complete file.
    hash();
    return true;
}

bool ZVarnelloPanelPush::ZhandOver(const ZVarnelloPanelPushKind& kind, const juce::String& deviceName,
                                   ZPhysicalDevice* twin, ZDeviceProxy* proxy, bool imagesPresent,
                                   const std::function<void()>& hash, ZProxyValues values,
                                   juce::Array<ZPhysicalDevice*>& pushed, juce::String& message)
{
    // This test comes first because the twin is dereferenced in the final call. The proxy is not
    // tested here and is passed on as it is, even when null.
    if (twin == nullptr)
    {
        message << ZDSPDeviceSteps::ZnotMappedText(deviceName);
        return false;
    }
    if (!imagesPresent)
    {
        message << ZLiteral::ZgetLiteral(68) << deviceName << "\n";
        return false;
    }
    // Must stay below the image test: the mini device's callback uses its configuration pointer
    // without checking it.
    hash();
    // The values are moved into the call and must not be used here afterwards. The result of that
    // step becomes the result of the hand-over.
    return ZDSPDeviceSteps::ZhandOverToProxy(*twin, proxy, kind.command, std::move(values), deviceName, pushed, message,
                                             kind.refusedLiteral);
}
