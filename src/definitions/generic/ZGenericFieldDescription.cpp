#include "definitions/generic/ZGenericFieldDescription.h"

#include "core/ZNumberText.h"
#include "definitions/ZDefinitionAttributes.h"

#include "core/ZInputText.h"
#include "core/ZXMLAttributes.h"

#include <cstring>

using namespace ZDefinitionWriter;

bool ZGenericHardcodedKeyList::ZappendEntry(int keyNumber, const juce::MemoryBlock& bytes, int dataType)
{
    if (keyNumber < 0 || bytes.getSize() < 1)
        return false;
    paramKeyNumList.add(keyNumber);
    hardcodedValueList.push_back(bytes);
    valueWidthList.add((int) bytes.getSize());
    dataTypeList.add(dataType);
    return true;
}

bool ZGenericHardcodedKeyList::ZupdateXML(juce::OutputStream* stream) const
{
    for (int i = 0; i < paramKeyNumList.size(); ++i)
    {
        const auto& bytes = hardcodedValueList[(size_t) i];
        const int type = dataTypeList[i];
        const juce::String value = ZisTextType(type) ? ZbytesAsText(bytes) : ZformatHexBytes(bytes);
        if (!Zwrite(stream, "\n<HARDCODE_PARAM_ID") ||
            !ZXMLAttributes::Zwrite(stream, "PARAM_KEY_NUM", juce::String(paramKeyNumList[i])) ||
            !ZXMLAttributes::Zwrite(stream, "FIELD_D_TYPE", juce::String(type)) ||
            !ZXMLAttributes::Zwrite(stream, "HARDCODED_VALUE", value) ||
            !ZXMLAttributes::Zwrite(stream, "VALUE_WIDTH", juce::String(valueWidthList[i])) ||
            !Zwrite(stream, "></HARDCODE_PARAM_ID>"))
            return false;
    }
    return true;
}

void ZGenericHardcodedKeyList::Zclear()
{
    paramKeyNumList.clear();
    hardcodedValueList.clear();
    valueWidthList.clear();
    dataTypeList.clear();
}

juce::MemoryBlock ZGenericHardcodedKeyList::ZparseHexTokens(const juce::String& text)
{
    juce::MemoryBlock bytes;
    if (text.isEmpty())
        return bytes;
    for (const auto& token : ZDefinitionText::ZsplitTokensKeepEmpty(text, ""))
    {
        const auto byte = (juce::uint8)(ZDefinitionText::ZparseHex(token) & 0xFFu);
        bytes.append(&byte, 1);
    }
    return bytes;
}

juce::String ZGenericHardcodedKeyList::ZformatHexBytes(const juce::MemoryBlock& bytes)
{
    juce::String text;
    for (size_t i = 0; i < bytes.getSize(); ++i)
    {
        if (i > 0)
            text << " ";
        text << juce::String::toHexString((int) (juce::uint8) bytes[i]).paddedLeft('0', 2);
    }
    return text;
}

juce::String ZGenericHardcodedKeyList::ZbytesAsText(const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const char*>(bytes.getData());
    size_t length = 0;
    while (length < bytes.getSize() && data[length] != 0)
        ++length;
    return ZInputText::ZdecodeText(data, length);
}

void ZGenericFieldDescription::ZloadXML(const juce::XmlElement* element)
{
    if (element == nullptr)
        return;
    const ZDefinitionAttributes a(*element);
    ID = (juce::uint8)(a.Znumber("ID", 0) & 0xFF);
    IS_KEY = a.Zflag("IS_KEY");
    IS_DEVICE_KEY = a.Zflag("IS_DEVICE_KEY");
    IS_VALUE = a.Zflag("IS_VALUE");
    IS_PROXY = a.Zflag("IS_PROXY");
    IS_DYNAMIC_UDP_PORT = a.Zflag("IS_DYNAMIC_UDP_PORT");
    IS_SEQUENCE_NUMBER = a.Zflag("IS_SEQUENCE_NUMBER");
    PARAM_NUM = (juce::int8)(juce::uint8)(a.Znumber("PARAM_NUM", -1) & 0xFF);
    WIDTH = a.Znumber("WIDTH", -1);
    fixedWidth = WIDTH > 0;
    BYTE_ORDER_LE = a.Zflag("BYTE_ORDER_LE");
    WRITE_TERM = a.Zflag("WRITE_TERM");
    READ_TERM = a.Zflag("READ_TERM");
    TERM_BYTE = (juce::uint8)(a.Zhex("TERM_BYTE") & 0xFFu);
    STR_FORMAT = a.Ztext("STR_FORMAT");
    FIELD_D_TYPE = a.Znumber("FIELD_D_TYPE", Z_FIELD_UNKNOW_TYPE);
    VALUE_NUM_DEC = a.Znumber("VALUE_NUM_DEC", 0);
    CS_TYPE = a.Znumber("CS_TYPE", 0);
    CS_REQ = a.Zflag("CS_REQ");
    VALIDATE = a.Zflag("VALIDATE");
    STRING_LOOKUP_TABLE = a.Znumber("STRING_LOOKUP_TABLE", -1);
    DEFINED_V = a.Ztext("DEFINED_V");
    if (DEFINED_V.isNotEmpty())
        ZsetupDataValue(DEFINED_V);
    hasDefinedValue = definedValueLength != 0;
    fieldProxy.reset();

    if (!IS_PROXY)
        return;
    for (const auto* child : element->getChildIterator())
    {
        if (!ZDefinitionText::ZtagIs(*child, "FIELD_PROXY"))
            continue;
        fieldProxy = std::make_unique<ZGenericProxyFieldDescription>();
        for (const auto* entry : child->getChildIterator())
        {
            if (!ZDefinitionText::ZtagIs(*entry, "HARDCODE_PARAM_ID"))
                continue;
            const ZDefinitionAttributes e(*entry);
            const int keyNumber = e.Znumber("PARAM_KEY_NUM", -1);
            const int width = e.Znumber("VALUE_WIDTH", -1);
            const int type = e.Znumber("FIELD_D_TYPE", Z_FIELD_UNKNOW_TYPE);
            const juce::String value = e.Ztext("HARDCODED_VALUE");
            if (value.isEmpty())
                continue;
            juce::MemoryBlock bytes;
            if (ZGenericHardcodedKeyList::ZisTextType(type))
            {
                if (width < 1 || width > ZGenericHardcodedKeyList::C_maxTextValueWidth)
                    continue;
                // The first VALUE_WIDTH bytes of the text; zero bytes beyond its end.
                const auto utf8 = value.toRawUTF8();
                const size_t length = std::strlen(utf8);
                bytes.setSize((size_t) width, true);
                bytes.copyFrom(utf8, 0, juce::jmin(length, (size_t) width));
            }
            else
                bytes = ZGenericHardcodedKeyList::ZparseHexTokens(value);
            fieldProxy->ZappendEntry(keyNumber, bytes, type);
        }
        break;
    }
}

void ZGenericFieldDescription::ZsetupDataValue(const juce::String& text)
{
    definedValue.reset();
    definedValueLength = 0;
    auto store = [this](const void* data, size_t size) { definedValue.replaceAll(data, size); };
    const juce::int64 decimal = ZDefinitionText::ZparseDecimal64(text);
    switch (FIELD_D_TYPE)
    {
    case Z_FIELD_BINARY:
        definedValue = ZGenericHardcodedKeyList::ZparseHexTokens(text);
        break;
    case Z_FIELD_UINT8:
    case Z_FIELD_INT8:
    case Z_FIELD_ASCII_HEX_BYTE:
    {
        const auto v = (juce::uint8) ZDefinitionText::ZparseDecimal(text);
        store(&v, sizeof(v));
        break;
    }
    case Z_FIELD_UINT16:
    case Z_FIELD_INT16:
    {
        const auto v = (juce::uint16) ZDefinitionText::ZparseDecimal(text);
        store(&v, sizeof(v));
        break;
    }
    case Z_FIELD_UINT32:
    case Z_FIELD_INT32:
    case Z_FIELD_ASCII_INT32:
    {
        const auto v = (juce::uint32) ZDefinitionText::ZparseDecimal(text);
        store(&v, sizeof(v));
        break;
    }
    case Z_FIELD_UINT64:
    case Z_FIELD_INT64:
    {
        const auto v = (juce::uint64) decimal;
        store(&v, sizeof(v));
        break;
    }
    case Z_FIELD_DOUBLE:
    case Z_FIELD_ASCII_DOUBLE:
    {
        const double v = ZNumberText::ZparseDouble(text);
        store(&v, sizeof(v));
        break;
    }
    case Z_FIELD_FLOAT:
    {
        const auto v = (float) ZNumberText::ZparseDouble(text);
        store(&v, sizeof(v));
        break;
    }
    case Z_FIELD_BOOL_TRUE_FALSE:
    case Z_FIELD_BOOL_YES_NO:
    case Z_FIELD_BOOL_ON_OFF:
    {
        const char* word = FIELD_D_TYPE == Z_FIELD_BOOL_TRUE_FALSE ? "TRUE"
                           : FIELD_D_TYPE == Z_FIELD_BOOL_YES_NO   ? "YES"
                                                                   : "ON";
        const juce::int32 v = text.equalsIgnoreCase(word) ? 1 : 0;
        store(&v, sizeof(v));
        break;
    }
    case Z_FIELD_ASCII:
    case Z_FIELD_QUOTED_ASCII:
    case Z_FIELD_DOUBLE_QUOTED_ASCII:
    {
        const auto utf8 = text.toRawUTF8();
        store(utf8, std::strlen(utf8));
        break;
    }
    default:
        break;
    }
    definedValueLength = (juce::uint32) definedValue.getSize();
    hasDefinedValue = definedValueLength != 0;
    DEFINED_V = hasDefinedValue ? text : juce::String();
    if (!hasDefinedValue)
        definedValue.reset();
}

bool ZGenericFieldDescription::ZupdateXML(juce::OutputStream* stream) const
{
    auto flag = [stream](bool set, const char* name) { return !set || ZXMLAttributes::Zwrite(stream, name, "TRUE"); };
    const bool terminatorGroup = ZisTextWithTerminator(FIELD_D_TYPE) && !fixedWidth;
    if (!Zwrite(stream, "\n<FIELD") || !ZXMLAttributes::Zwrite(stream, "ID", juce::String((int) ID)) ||
        !flag(IS_KEY, "IS_KEY") || !flag(IS_DEVICE_KEY, "IS_DEVICE_KEY") || !flag(IS_VALUE, "IS_VALUE") ||
        !flag(IS_PROXY, "IS_PROXY") || !flag(IS_DYNAMIC_UDP_PORT, "IS_DYNAMIC_UDP_PORT") ||
        !flag(IS_SEQUENCE_NUMBER, "IS_SEQUENCE_NUMBER"))
        return false;
    if ((IS_KEY || IS_DEVICE_KEY) && PARAM_NUM >= 0 &&
        !ZXMLAttributes::Zwrite(stream, "PARAM_NUM", juce::String((int) PARAM_NUM)))
        return false;
    if ((WIDTH != -1 && !ZXMLAttributes::Zwrite(stream, "WIDTH", juce::String(WIDTH))) ||
        !flag(BYTE_ORDER_LE, "BYTE_ORDER_LE"))
        return false;
    if (terminatorGroup &&
        (!flag(WRITE_TERM, "WRITE_TERM") || !flag(READ_TERM, "READ_TERM") ||
         !ZXMLAttributes::Zwrite(stream, "TERM_BYTE", juce::String::toHexString((int) TERM_BYTE).paddedLeft('0', 2))))
        return false;
    if (STR_FORMAT.isNotEmpty() && !ZXMLAttributes::Zwrite(stream, "STR_FORMAT", STR_FORMAT))
        return false;
    if (!ZXMLAttributes::Zwrite(stream, "FIELD_D_TYPE", juce::String(FIELD_D_TYPE)) || !flag(CS_REQ, "CS_REQ"))
        return false;
    if (FIELD_D_TYPE == Z_FIELD_CHECKSUM && !ZXMLAttributes::Zwrite(stream, "CS_TYPE", juce::String(CS_TYPE)))
        return false;
    if (VALUE_NUM_DEC != 0 && !ZXMLAttributes::Zwrite(stream, "VALUE_NUM_DEC", juce::String(VALUE_NUM_DEC)))
        return false;
    if (!flag(VALIDATE, "VALIDATE"))
        return false;
    if (STRING_LOOKUP_TABLE >= 0 &&
        !ZXMLAttributes::Zwrite(stream, "STRING_LOOKUP_TABLE", juce::String(STRING_LOOKUP_TABLE)))
        return false;
    if (DEFINED_V.isNotEmpty() && !ZXMLAttributes::Zwrite(stream, "DEFINED_V", DEFINED_V))
        return false;
    if (!Zwrite(stream, ">"))
        return false;
    if (IS_PROXY && fieldProxy != nullptr &&
        (!Zwrite(stream, "\n<FIELD_PROXY>") || !fieldProxy->ZupdateXML(stream) || !Zwrite(stream, "\n</FIELD_PROXY>")))
        return false;
    return Zwrite(stream, "</FIELD>");
}

void ZGenericFieldDescription::ZcopyTo(ZGenericFieldDescription& t) const
{
    if (&t == this)
        return;
    t.ID = ID;
    t.IS_KEY = IS_KEY;
    t.IS_DEVICE_KEY = IS_DEVICE_KEY;
    t.IS_VALUE = IS_VALUE;
    t.IS_PROXY = IS_PROXY;
    t.IS_DYNAMIC_UDP_PORT = IS_DYNAMIC_UDP_PORT;
    t.IS_SEQUENCE_NUMBER = IS_SEQUENCE_NUMBER;
    t.PARAM_NUM = PARAM_NUM;
    t.fixedWidth = fixedWidth;
    t.WIDTH = WIDTH;
    t.BYTE_ORDER_LE = BYTE_ORDER_LE;
    t.WRITE_TERM = WRITE_TERM;
    t.READ_TERM = READ_TERM;
    t.TERM_BYTE = TERM_BYTE;
    t.STR_FORMAT = STR_FORMAT;
    t.FIELD_D_TYPE = FIELD_D_TYPE;
    t.VALUE_NUM_DEC = VALUE_NUM_DEC;
    t.CS_REQ = CS_REQ;
    t.CS_TYPE = CS_TYPE;
    t.VALIDATE = VALIDATE;
    t.STRING_LOOKUP_TABLE = STRING_LOOKUP_TABLE;
    t.stringLookupTable = nullptr;
    t.fieldProxy.reset();
    if (fieldProxy != nullptr)
        t.fieldProxy = std::make_unique<ZGenericProxyFieldDescription>(*fieldProxy);
    t.DEFINED_V = DEFINED_V;
    t.definedValue.reset();
    t.definedValueLength = 0;
    t.hasDefinedValue = false;
    if (DEFINED_V.isNotEmpty())
        t.ZsetupDataValue(DEFINED_V);
}
