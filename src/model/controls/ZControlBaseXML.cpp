// The COMPONENT element of a control: the base attributes, the bound targets and the
// response-graph bindings, with the forms older files used.
#include "model/controls/ZControlBaseComponent.h"
#include "model/controls/ZControlBinding.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZControlGraphID.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZProtocolParameter.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "objects/ZFieldLevel.h"

namespace
{
// SHOW_UNIT="FALSE" when the unit is hidden, nothing when shown; anything but "FALSE" reads as shown.
struct ShowUnitCodec
{
    // The comparison is case-sensitive, so "false" in lower case loads as shown, and so does an
    // empty text. The last argument, a fallback for other codecs, is ignored here.
    static void Zload(bool& value, ZAttributeSource e, const char* name, juce::int64)
    {
        value = ZXMLAttributes::ZreadText(e, name) != "FALSE";
    }
    static bool Zsave(bool value, juce::OutputStream* s, ZAttributeName name)
    {
        return ZXMLAttributes::ZwriteFlag(s, name, value);
    }
    // Inverted on purpose: the row is saved under ZWhen::Set, and the state worth a saved
    // attribute is the hidden one. With value false this gives true and SHOW_UNIT is written.
    static bool Zset(bool value) { return !value; }
};

// The shown text follows the unit's setting (no saved field changes).
bool zshowUnitChanged(ZControlBaseComponent& control)
{
    control.ZforceUpdateDisplayString();
    return true;
}
} // namespace

// Row order matters: zkeepValueRows takes four rows starting at index 1, so MAX, MIN, STEP and
// VALUE must stay together right after SHOW_UNIT. The last three rows carry property-sheet entries
// computed from the range and name no file attribute. A new row also needs the array size raised
// here and in the class.
const ZField<ZControlBaseComponent> ZControlBaseComponent::C_fileFields[15] = {
    Zfield<&ZControlBaseComponent::showUnit, ShowUnitCodec>("SHOW_UNIT", ZWhen::Set)
        .Zsheet(ZControlBaseComponent::C_propShowUnit, ZSheet::Designing)
        .ZrefusingUnchanged()
        .ZthenRefreshing(zshowUnitChanged),
    Zfield<&ZControlBaseComponent::maxValue>("MAX", ZWhen::NotFallback, ZControlBaseComponent::C_notSetMax),
    Zfield<&ZControlBaseComponent::minValue>("MIN", ZWhen::NotFallback, ZControlBaseComponent::C_notSetMin),
    Zfield<&ZControlBaseComponent::stepValue>("STEP", ZWhen::NotFallback, ZControlBaseComponent::C_notSetStep),
    Zfield<&ZControlBaseComponent::targetValue>("VALUE", ZWhen::NotFallback, -1),
    Zfield<&ZControlBaseComponent::controlDescription>("CTRL_DESC", ZWhen::Set),
    Zfield<&ZControlBaseComponent::nonControllable>("NON_CONTROLLABLE", ZWhen::Set)
        .Zsheet(ZControlBaseComponent::C_propNonControllable, ZSheet::Arranging)
        .ZrefusingUnchanged()
        .ZonlyWhen(ZControlBaseComponent::zsheetShowsNonControllable),
    Zfield<&ZControlBaseComponent::onlineDisabled>("ONLINE_DISABLE", ZWhen::Set),
    Zfield<&ZControlBaseComponent::useAux>("USE_AUX", ZWhen::Set),
    Zfield<&ZControlBaseComponent::alwaysOnline>("ALWAYS_ONLINE", ZWhen::Set),
    Zfield<&ZControlBaseComponent::networkDelay>("NET_DELAY", ZWhen::NotFallback, -1)
        .Zsheet(ZControlBaseComponent::C_propNetworkDelay, ZSheet::Arranging)
        .ZrefusingUnchanged()
        .ZonlyWhen(ZControlBaseComponent::zsheetShowsNetworkDelay),
    Zfield<&ZControlBaseComponent::toAllDevices>("TO_ALL_DEVICES", ZWhen::Set),
    Zcomputed<ZControlBaseComponent>(ZControlBaseComponent::C_propMax, ZSheet::Designing,
                                     ZControlBaseComponent::zsheetRange<ZControlBaseComponent::C_propMax>)
        .ZtakenBy(ZControlBaseComponent::ztakeRange<ZControlBaseComponent::C_propMax>),
    Zcomputed<ZControlBaseComponent>(ZControlBaseComponent::C_propMin, ZSheet::Designing,
                                     ZControlBaseComponent::zsheetRange<ZControlBaseComponent::C_propMin>)
        .ZtakenBy(ZControlBaseComponent::ztakeRange<ZControlBaseComponent::C_propMin>),
    Zcomputed<ZControlBaseComponent>(ZControlBaseComponent::C_propStep, ZSheet::Designing,
                                     ZControlBaseComponent::zsheetRange<ZControlBaseComponent::C_propStep>)
        .ZtakenBy(ZControlBaseComponent::ztakeRange<ZControlBaseComponent::C_propStep>),
};

// Position counts here too: zkeepValueRows picks index 4, forceValueUpdate, by number. A row
// inserted before it would make that method keep another member.
const ZField<ZControlBaseComponent> ZControlBaseComponent::C_cloneFields[8] = {
    Zcopied<&ZControlBaseComponent::binding>(),
    Zcopied<&ZControlBaseComponent::periodicBroadcast>(),
    Zcopied<&ZControlBaseComponent::showUnit>(),
    Zcopied<&ZControlBaseComponent::offlineReadOnly>(),
    Zcopied<&ZControlBaseComponent::forceValueUpdate>(),
    Zcopied<&ZControlBaseComponent::allDeviceIDs>(),
    Zcopied<&ZControlBaseComponent::allDSPTypes>(),
    Zcopied<&ZControlBaseComponent::toolTipText>(),
};

namespace
{

// Both ends belong to the range: zattachValueTable turns away 1999999 and 4000000, and lets
// 2000000 and 3999999 through.
constexpr juce::uint32 C_firstGenericProtocolID = 2000000;
constexpr juce::uint32 C_lastGenericProtocolID = 3999999;

// Splits at blanks, line feeds, carriage returns and tabs; each of them ends a token, so two in
// a row give an empty token, and an empty text gives none.
juce::StringArray zsplitTokens(const juce::String& text)
{
    // For example "12  7" with two blanks gives "12", "" and "7". The empty token keeps its place,
    // so lists matched by index stay aligned.
    juce::StringArray tokens;
    if (text.isEmpty())
        return tokens;
    juce::String token;
    for (auto p = text.getCharPointer(); !p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
        {
            tokens.add(token);
            token.clear();
        }
        else
            token += juce::String::charToString(c);
    }
    // The last token has no separator after it, so it is added here. A text that ends in a blank
    // therefore gives a final empty token: "5 " becomes "5" and "".
    tokens.add(token);
    return tokens;
}

// Tag names match without regard to case, for parameter and graph children alike.
bool zsameName(const juce::XmlElement& child, const juce::String& name)
{
    return child.getTagName().equalsIgnoreCase(name);
}
} // namespace

// Gives one entry a token, empty tokens included, so that position i here belongs to position i of
// ZparseDSPTypeList. ZloadXMLAttribute relies on that pairing.
juce::Array<juce::uint64> ZControlBaseComponent::ZparseDeviceIDList(const juce::String& text)
{
    juce::Array<juce::uint64> ids;
    for (const auto& token : zsplitTokens(text))
        ids.add(ZXMLAttributes::ZwrappedDecimal(ZXMLAttributes::ZparseDecimal(token)));
    return ids;
}

juce::Array<int> ZControlBaseComponent::ZparseDSPTypeList(const juce::String& text)
{
    juce::Array<int> types;
    for (const auto& token : zsplitTokens(text))
        types.add(ZXMLAttributes::ZdecimalAs<int>(token));
    return types;
}

// Picks rows out of the two tables by index and count, so reordering either table means changing
// the numbers here.
void ZControlBaseComponent::zkeepValueRows(std::vector<ZKeptField>& rows) const
{
    // MAX, MIN, STEP and VALUE follow SHOW_UNIT in the file rows; the forcing flag is a clone row.
    ZkeepRowValues(*this, rows, ZFieldList<ZControlBaseComponent>("ZControlBaseComponent", &C_fileFields[1], 4));
    ZkeepRowValues(*this, rows, ZFieldList<ZControlBaseComponent>("ZControlBaseComponent", &C_cloneFields[4], 1));
}

void ZControlBaseComponent::ZprefetchForSave() const
{
    // The walk asks for the object's first lines; these members lie past them.
    __builtin_prefetch(&controlGraphIDs);
    __builtin_prefetch(&binding);
    __builtin_prefetch(&toAllDevices);
    // A prefetch is a hint and does not fault on a bad address, so an empty list needs no test
    // here. This asks for the array of pointers, which ZprefetchParameters then reads to reach the
    // entries.
    __builtin_prefetch(parameterList.data());
}

// Reads the pointer array itself, so it gains most when ZprefetchForSave ran earlier and that
// array has arrived.
void ZControlBaseComponent::ZprefetchParameters() const
{
    // Two lines of the first few entries: the identity and the module's description.
    const int count = juce::jmin(parameterList.size(), toAllDevices ? 1 : 4);
    // The limit follows what ZupdateXML writes: a to-all-devices control with 30 entries
    // prefetches 1, an ordinary one with 30 prefetches 4, and one with 2 prefetches 2.
    for (int i = 0; i < count; ++i)
    {
        const char* entry = reinterpret_cast<const char*>(parameterList.getUnchecked(i));
        __builtin_prefetch(entry);
        __builtin_prefetch(entry + 64);
    }
}

// Writes the open tag, the base class part, the parameters, the graphs and the close tag, in that
// order. The first failed write returns false at once; what is already in the stream stays there
// without its close tag, so a caller must not treat it as a complete element.
bool ZControlBaseComponent::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                       bool deviceTarget)
{
    if (!ZOutputBuffer::ZwriteOpenTag(stream, C_tagName) ||
        !ZSizableComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
        return false;
    for (auto* entry : parameterList)
    {
        if (entry != nullptr && !entry->ZupdateDSPParamXML(stream))
            return false;
        // The first entry stands for all of them: loading expands it again over the pairs in
        // ALL_DEVICE_ID and ALL_DSP_TYPE, so writing the other copies would only add templates
        // that ZloadXML ignores.
        if (toAllDevices)
            break;
    }
    for (size_t slot = 0; slot < controlGraphIDs.size(); ++slot)
        if (auto* graph = controlGraphIDs.get(slot); graph != nullptr && !graph->ZupdateControlGraphParamXML(stream))
            return false;
    return ZOutputBuffer::ZwriteCloseTag(stream, C_tagName);
}

bool ZControlBaseComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZExpandableComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    // A binding without a file flag writes nothing here. ZloadXMLAttribute finds the binding again
    // from these flags, so the member must point to a binding whenever a control is saved.
    if (binding->ZfileFlag() != nullptr && !ZXMLAttributes::ZwriteFlag(stream, binding->ZfileFlag(), true))
        return false;
    if (!ZsaveFields(*this, stream, C_fileFields))
        return false;
    if (toAllDevices)
    {
        // Two parallel lists joined by blanks: devices 11 and 12 with types 3 and 4 give "11 12"
        // and "3 4". If either list is empty, both attributes are still written, with empty text.
        juce::String devices, types;
        if (!allDeviceIDs.isEmpty() && !allDSPTypes.isEmpty())
            for (int i = 0; i < juce::jmin(allDeviceIDs.size(), allDSPTypes.size()); ++i)
            {
                // The blank goes before each entry but the first. A trailing one would come back
                // from zsplitTokens as an extra empty token, and so as an extra pair.
                if (i > 0)
                {
                    devices << " ";
                    types << " ";
                }
                devices << juce::String(allDeviceIDs.getUnchecked(i));
                types << juce::String(allDSPTypes.getUnchecked(i));
            }
        if (!ZXMLAttributes::Zwrite(stream, "ALL_DEVICE_ID", devices) ||
            !ZXMLAttributes::Zwrite(stream, "ALL_DSP_TYPE", types))
            return false;
    }
    // The snapshot needs all three: a panel as the target, a binding to a module, and a definition
    // already resolved. Otherwise the attributes end here and the save still succeeds.
    if (panelTarget && binding->ZmoduleTarget() && targets.definition != nullptr)
        return zwriteDefinitionSnapshot(stream);
    return true;
}

// Writes range, unit, precision and value texts taken from the definition, so the panel's copy
// carries them itself. The definition is used without a null test; ZupdateXMLAttribute checks it
// before calling.
bool ZControlBaseComponent::zwriteDefinitionSnapshot(juce::OutputStream* stream)
{
    auto* definition = targets.definition;
    int low, high, step;
    // The range written is the effective one, which need not equal the MAX, MIN and STEP members
    // saved by the field table.
    ZgetEffectiveRange(low, high, step);
    if (!ZXMLAttributes::Zwrite(stream, "D_MAX", high) || !ZXMLAttributes::Zwrite(stream, "D_MIN", low) ||
        !ZXMLAttributes::Zwrite(stream, "D_STEP", step) || !ZXMLAttributes::Zwrite(stream, "UNIT", definition->unit) ||
        !ZXMLAttributes::Zwrite(stream, "PRECISION", (unsigned int) definition->precision))
        return false;
    if (!definition->hasValueMap)
        return true;
    if (!ZXMLAttributes::ZwriteFlag(stream, "MAP_STR", true))
        return false;
    // A 64-bit counter and a step of at least 1: the enumeration always ends.
    const juce::int64 increment = juce::jmax(1, step);
    // One attribute for each reachable value: low 0, high 5 and step 2 give STR_0, STR_2 and
    // STR_4, and 5 is passed over. A step of 0 counts as 1. With high at the largest int, an int
    // counter would overflow before the test could fail.
    for (juce::int64 v = low; v <= high; v += increment)
        if (!ZXMLAttributes::Zwrite(stream, "STR_" + juce::String(v), ZgetDSPDisplayStirngFromDisplayRawValue((int) v)))
            return false;
    return true;
}

// The order is fixed: the field table sets toAllDevices, which decides whether the device lists
// are read, and those lists decide how a parameter on the element is taken. Must run on the model
// thread; a null element gives false.
bool ZControlBaseComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (element == nullptr)
        return false;
    ZExpandableComponent::ZloadXMLAttribute(element);
    binding = &ZControlBinding::ZfromFileFlags(*element);
    ZloadFields(*this, *element, C_fileFields);
    if (toAllDevices)
    {
        const auto devices = ZparseDeviceIDList(ZXMLAttributes::ZreadText(*element, "ALL_DEVICE_ID"));
        const auto types = ZparseDSPTypeList(ZXMLAttributes::ZreadText(*element, "ALL_DSP_TYPE"));
        // The shorter list sets the number of pairs: "11 12 13" with "3 4" gives 11/3 and 12/4,
        // and 13 is dropped. Pairs are added to what the lists already hold, so loading counts on
        // them being empty.
        for (int i = 0; i < juce::jmin(devices.size(), types.size()); ++i)
        {
            allDeviceIDs.add(devices.getUnchecked(i));
            allDSPTypes.add(types.getUnchecked(i));
        }
    }
    // A module name on the control's own element marks the older form, where the parameter has no
    // child element and is read from these same attributes.
    if (ZXMLAttributes::ZreadText(*element, "MOD_DEF_NAME").isNotEmpty())
    {
        auto parameter = std::make_unique<ZDSPZorvanParameterID>();
        if (!parameter->ZloadDSPParamXML(element))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent->ZloadXMLAttribute: Error loading old version parameter "
                                      "ID from XML. XML read aborted!");
            return false;
        }
        // Like a DSP_CONTROL element: the parameter of a to-all-devices control is its template.
        if (toAllDevices && !allDeviceIDs.isEmpty())
            zexpandLoadedToAllDevices(parameter.get());
        else
        {
            // The cache is built before the move, because the pointer is empty afterwards. In the
            // other branch the parameter stays owned here and is freed at the end of this block,
            // being just a template.
            zobtainDSPParameterCache(parameter.get());
            zappendParameter(std::move(parameter));
        }
    }
    return true;
}

// Fills the parameter list from the template and then builds the cache from the first expanded
// entry, not from id, which the caller still owns and frees. If the expansion yields no entry, no
// cache is built here.
void ZControlBaseComponent::zexpandLoadedToAllDevices(ZDSPZorvanParameterID* id)
{
    zexpandToAllDeviceDSPParameterList(id);
    if (!parameterList.isEmpty())
        zobtainDSPParameterCache(parameterList.getFirst());
}

namespace
{
using ZGraphSlots = ZControlGraphSlots;

// A generic binding of a known protocol gets the protocol's value table for its messages.
void zattachValueTable(ZProtocolParameter& generic)
{
    // An ID outside the range is no error; the parameter simply goes without a table.
    const juce::uint32 protocol = generic.ZgetProtocolID();
    if (protocol < C_firstGenericProtocolID || protocol > C_lastGenericProtocolID)
        return;
    generic.ZattachValueTable();
}

// The graph children, one a graph type; a second one of a type is logged and dropped.
void zloadGraphChildren(juce::XmlElement& element, ZGraphSlots& controlGraphIDs)
{
    for (auto* child : element.getChildIterator())
    {
        if (!zsameName(*child, ZControlGraphID::C_elementTag))
            continue;
        auto graph = std::make_unique<ZControlGraphID>();
        graph->ZloadControlGraphParamXML(child);
        // The clamp keeps the slot index in range: a type of -1 goes to slot 0, and one past the
        // end to the last slot. Such a graph can then collide with a proper one of that slot and
        // be dropped as a duplicate.
        const int type = juce::jlimit(0, ZControlGraphID::C_numOfGraphType - 1, (int) graph->graphType);
        if (controlGraphIDs.get((size_t) type) == nullptr)
            controlGraphIDs.set((size_t) type, std::move(graph));
        else
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZControlBaseComponent->ZloadXML: Duplicate graph type definition ID:" + juce::String(type));
    }
}

// An older file's graph on the element itself; the combined loudspeaker graph fills types 0, 5
// and 6, and false when one of them is already there.
bool zloadElementGraph(juce::XmlElement& element, ZGraphSlots& controlGraphIDs)
{
    // Without the attribute there is no older graph to read, which counts as success.
    if (!element.hasAttribute(ZControlGraphID::C_graphTypeTag))
        return true;
    const int oldType = ZXMLAttributes::ZreadInteger<int>(element, ZControlGraphID::C_graphTypeTag);
    const juce::String moduleName = ZXMLAttributes::ZreadText(element, "MOD_DEF_NAME");
    const auto moduleID = ZXMLAttributes::ZreadInteger<juce::uint16>(element, "DEVICE_PERM_ID");
    if (oldType == ZORVAN_GRAPH_COMBINED)
    {
        // All three slots are tested before any is filled, so a conflict adds none of them.
        // Returning false here makes ZloadXML fail as a whole.
        if (controlGraphIDs.get(0) != nullptr || controlGraphIDs.get(5) != nullptr || controlGraphIDs.get(6) != nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent->ZloadXML: Error loading VarConsole LoudSpeaker Graph "
                                      "ID: Duplicate ID");
            return false;
        }
        // The same element is loaded three times, once for each slot. The slot comes from the loop
        // and not from the graph's type after loading; module name and ID are set after the load
        // so that the values read above win.
        for (int type : {0, 5, 6})
        {
            auto graph = std::make_unique<ZControlGraphID>();
            graph->graphType = type;
            graph->ZloadControlGraphParamXML(&element);
            graph->moduleDefinitionName = moduleName;
            graph->moduleID = moduleID;
            controlGraphIDs.set((size_t) type, std::move(graph));
        }
    }
    else if (oldType != -1)
    {
        // An old type of -1 means no graph and falls through to success. Type 0 is set before the
        // load as the starting value, and the slot is then taken from whatever the graph holds
        // afterwards.
        auto graph = std::make_unique<ZControlGraphID>();
        graph->graphType = 0;
        graph->ZloadControlGraphParamXML(&element);
        const int type = juce::jlimit(0, ZControlGraphID::C_numOfGraphType - 1, (int) graph->graphType);
        // Unlike the combined graph, a single duplicate is logged and dropped while the load goes
        // on. Graph children were loaded earlier, so theirs is the one kept.
        if (controlGraphIDs.get((size_t) type) != nullptr)
            ZLogger::Zlog(ZLOG_ERROR, "ZControlBaseComponent->ZloadXML: Duplicate VarConsole graph type definition "
                                      "ID:" +
                                          juce::String(type));
        else
        {
            graph->moduleDefinitionName = moduleName;
            graph->moduleID = moduleID;
            controlGraphIDs.set((size_t) type, std::move(graph));
        }
    }
    return true;
}
} // namespace

// Runs the base load first, since the parameter passes depend on toAllDevices, the device lists
// and the control's description. Parameters come next, then graphs, and the proxies last, once the
// parameter list is complete. A false return leaves whatever was loaded so far in the control.
bool ZControlBaseComponent::ZloadXML(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (element == nullptr || !ZSizableComponent::ZloadXML(element))
        return false;
    // The DSP parameter cache is built from the first parameter met. A list that already has an
    // entry after the base load has had its cache built with it.
    bool cacheBuilt = !parameterList.isEmpty();
    // An older file's parameter on the element itself was already expanded.
    bool expanded = cacheBuilt && toAllDevices && !allDeviceIDs.isEmpty();
    struct Pass
    {
        const juce::String& name;
        int kind; // class of the parameter: the target kind that binds it
        const char* error;
    };
    // The order of these rows decides the order in the parameter list. The last two tags come from
    // their bindings through a pointer that is dereferenced untested, so both kinds must supply
    // one.
    const Pass passes[] = {
        {ZDSPZorvanParameterID::C_elementTag, Z_CONTROL_TYPE_ZORVAN,
         "ZControlBaseComponent->ZloadXML: Error loading parameter ID from XML. XML read aborted!"},
        {ZDSP3rdPartyParameterID::C_elementTag, Z_CONTROL_TYPE_3RD_PARTY,
         "ZControlBaseComponent->ZloadXML: Error loading 3rd party parameter ID from XML. XML read aborted!"},
        {ZDSP3rdPartyParameterID::C_oldElementTag, Z_CONTROL_TYPE_3RD_PARTY,
         "ZControlBaseComponent->ZloadXML: Error loading 3rd party parameter ID from XML. XML read aborted!"},
        {*ZControlBinding::Zfor(Z_CONTROL_TYPE_GENERIC)->ZparameterElementTag(), Z_CONTROL_TYPE_GENERIC,
         "ZControlBaseComponent->ZloadXML: Error loading generic parameter ID from XML. XML read aborted!"},
        {*ZControlBinding::Zfor(Z_CONTROL_TYPE_RARUZOVIRU)->ZparameterElementTag(), Z_CONTROL_TYPE_RARUZOVIRU,
         "ZControlBaseComponent->ZloadXML: Error loading raruzoviru parameter ID from XML. XML read aborted!"},
    };
    // Each pass walks all children again, so parameters end up grouped by kind and in file order
    // within a kind. A file with a third-party parameter before a ZORVAN one gives a list with the
    // ZORVAN one first, and the cache is built from that.
    for (const auto& pass : passes)
        for (auto* child : element->getChildIterator())
        {
            if (!zsameName(*child, pass.name))
                continue;
            // The class follows the tag being matched, not the control's own binding, so one
            // control can take in parameters of several kinds.
            auto parameter = ZControlBinding::Zfor(pass.kind)->ZmakeParameter();
            if (!parameter->ZloadDSPParamXML(child))
            {
                ZLogger::Zlog(ZLOG_ERROR, pass.error);
                return false;
            }
            if (!cacheBuilt)
            {
                zobtainDSPParameterCache(parameter.get());
                cacheBuilt = true;
            }
            // With toAllDevices set but no device pairs loaded, there is nothing to expand over
            // and the parameter is appended like any other. The cast below holds because this pass
            // makes parameters of that class.
            if (pass.kind == Z_CONTROL_TYPE_ZORVAN && toAllDevices && !allDeviceIDs.isEmpty())
            {
                // The file holds the one template of the expansion; a second one would only
                // replace the first one's copies.
                if (!expanded)
                    zexpandLoadedToAllDevices(static_cast<ZDSPZorvanParameterID*>(parameter.get()));
                else
                    ZLogger::Zlog(ZLOG_WARNING, "ZControlBaseComponent->ZloadXML: Extra parameter of a to-all-devices "
                                                "control ignored");
                // The template is not appended: it is freed at the end of this turn of the loop,
                // and the list holds the entries made by the expansion.
                expanded = true;
                continue;
            }
            // Taken before the move, because parameter is empty after it. The later use for the
            // value table counts on the list keeping this same object alive. Kinds that return
            // null here skip both the name and the table.
            auto* generic = parameter->ZgetProtocolParameter();
            if (generic != nullptr && parameter->ZgetParameterDescriptionName().isEmpty())
                parameter->ZsetParameterDescriptionName(controlDescription);
            zappendParameter(std::move(parameter));
            if (generic != nullptr)
                zattachValueTable(*generic);
        }

    // Children go first, so a graph on the element itself can fill a free slot but does not
    // replace one that a child has taken.
    zloadGraphChildren(*element, controlGraphIDs);
    if (!zloadElementGraph(*element, controlGraphIDs))
        return false;
    // Loading never fails for want of a proxy: the control stays usable offline.
    if (!zremapAllDSPProxy())
        ZLogger::Zlog(ZLOG_WARNING, "ZControlBaseComponent->ZloadXML: Control loaded without its DSP proxies");
    // Both lists were filled once here: they keep no room to grow (most hold one entry).
    parameterList.minimiseStorageOverheads();
    dspProxies.minimiseStorageOverheads();
    return true;
}
