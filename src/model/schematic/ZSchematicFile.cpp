// Schematic files (".sxml"): the XML header of type 1, the schematic element and the footer.
// The same text is the schematic image a DSP device stores.
#include "model/schematic/ZSchematicContainer.h"

#include "core/ZFileFormUpgrade.h"
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZXMLUtility.h"

bool ZSchematicContainer::ZsaveSchematicXML(const juce::File& target, bool withValues)
{
    const auto result = ZSafeFile::Zwrite(target,
                                          [this, withValues](juce::OutputStream& stream)
                                          {
                                              if (!ZXMLUtility::ZwriteXMLHeader(&stream, ZORVAN_XML_SCHEMATIC))
                                              {
                                                  ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZsaveSchematicXML: "
                                                                            "Error writing header");
                                                  return false;
                                              }
                                              if (!ZupdateXML(&stream, withValues, false, false))
                                              {
                                                  ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZsaveSchematicXML: "
                                                                            "Error writing schematic XML");
                                                  return false;
                                              }
                                              if (!ZXMLUtility::ZwriteXMLFooter(&stream))
                                              {
                                                  ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZsaveSchematicXML: "
                                                                            "Error writing footer");
                                                  return false;
                                              }
                                              return true;
                                          });
    switch (result.stage)
    {
    case ZSafeFile::Z_SAFE_OK:
        ZpropagateChildModifiedState(false);
        return true;
    case ZSafeFile::Z_SAFE_CREATE_FAILED:
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZsaveSchematicXML: Error creating temp file");
        break;
    case ZSafeFile::Z_SAFE_WRITE_FAILED:
        break; // the writer said which part failed, or the reason below says the flush did
    default:
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZsaveSchematicXML: Error copying temp file");
        break;
    }
    if (result.error.isNotEmpty())
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZsaveSchematicXML: " + result.error);
    return false;
}

bool ZSchematicContainer::ZloadSchematicXML(const juce::File& source)
{
    if (source.getFullPathName().isEmpty() || !source.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZloadSchematicXML: Schematic file does not exists!");
        return false;
    }
    juce::String error;
    std::unique_ptr<juce::XmlElement> root = ZInputText::ZparseXMLFile(source, &error);
    if (root != nullptr)
        ZFileFormUpgrade::ZupgradeTree(*root);
    if (auto* element = zfindSchematicElement(root.get()))
        return ZloadXML(element);
    ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZloadSchematicXML: Schematic Node not found, Invalid XML file!");
    return false;
}
