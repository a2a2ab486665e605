// The netlist parameter entries and the preset rows of a DSP module: one walk over the module's
// parameter instances, written in the form of the processor family's image.
#include "model/modules/ZDSPModuleComponent.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "ids/ZDSPZorvanNetlist.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/ZDSPZorvanPreset.h"
#include "model/modules/ZDSPParameterInstances.h"

#include <charconv>

namespace
{
namespace zpi = ZParameterInstances;

// The limits are compared with the count before it goes up, so they are the last index accepted:
// at 4094 one more entry is written and the count ends at 4095.
constexpr juce::uint32 C_varnelloIndexLimit = 4094;
constexpr juce::uint32 C_varnelloPolledLimit = 1024;
constexpr juce::uint32 C_indexLimit = 16384;
constexpr juce::uint32 C_polledLimit = 2048;

const char* const C_netlistLog = "ZDSPCompilableComponent::ZwriteNetlistParam: ";
const char* const C_presetLog = "ZDSPCompilableComponent::ZwritePresetData: ";

// The types whose value the processor reads back.
bool zisPolled(juce::uint8 modType)
{
    return modType == 1 || modType == 5 || modType == 9;
}

// An instance the netlist leaves out: no current value, a channel beyond the microphone inputs
// or logic outputs the module has, or a duplicate policy not known.
bool zleftOutOfNetlist(const zpi::ZInstance& instance, int micPreChannels, int hwLogicOutChannels)
{
    const ZParameterDefinition& p = *instance.parameter;
    const ZDSPParameterDefinition* dsp = instance.dspParameter;
    // The pass is used because ZforEach calls the skip test before it sets the channel, which at
    // this point still belongs to an earlier instance. With four microphone inputs, a usbCtlParam
    // parameter is kept in passes 0 and 2 only. Parameters that are not DSP parameters have a null
    // dsp and skip these channel tests.
    const int ch = instance.pass;
    return p.nonCurrentValue || (dsp != nullptr && dsp->micPreParam && ch >= micPreChannels) ||
           (dsp != nullptr && dsp->hwLogicOutParam && ch >= hwLogicOutChannels) ||
           (dsp != nullptr && dsp->usbCtlParam && ((ch & 1) != 0 || ch >= micPreChannels)) ||
           !zpi::ZisKnownPolicy(p.duplicatePolicy);
}

// Sets an identifier up for the module's family; its control string follows the key bytes.
void zsetUpIdentifier(ZDSPZorvanParameterID& identifier, int dspType, juce::uint16 componentID,
                      const juce::String& definitionName)
{
    // These parts are the same for the whole module, so they are set once before a walk;
    // zcontrolString changes only what differs between instances.
    identifier.dspType = dspType;
    identifier.ZsetModulePermID(componentID);
    identifier.ZsetModuleDefinitionName(definitionName);
}

// Returns a reference to the identifier's own string, which the next call rewrites. A caller must
// use or copy it before asking for another instance.
const juce::String& zcontrolString(ZDSPZorvanParameterID& identifier, const zpi::ZInstance& instance, int processType)
{
    // The process type is a plain field, so the string has to be marked outdated by hand when it
    // changes. This must come before the update at the end.
    if (identifier.tolmarProcessType != processType)
    {
        identifier.tolmarProcessType = processType;
        identifier.controlStringOutdated = true;
    }
    identifier.ZsetDSPModType(instance.parameter->modType);
    identifier.ZsetDSPChannelID(instance.channel);
    identifier.ZsetDSPAuxID(instance.aux);
    identifier.ZsetDSPParamID(instance.parameterID);
    identifier.ZupdateZorvanControlString();
    return identifier.controlString;
}

// The value text of a text-form entry: a decimal integer for integer parameters, else the
// value's text (a single blank when that is empty).
juce::String zvalueText(const juce::var& value, ZorvanValueDataType type)
{
    if (type == Z_VALUE_DATA_TYPE_INTEGER)
        return juce::String((int) value);
    juce::String text = ZUtility::ZconvertVarDataValueToString(value, type);
    return text.isEmpty() ? juce::String(" ") : text;
}
} // namespace

// The channel count for ZpolicyChannel, where a pass equal to the count is the module pass. A DSP
// type outside 0 to 2 gives 0, which leaves only that module pass; the known types start from at
// least 1.
int ZDSPCompilableComponent::ZgetParameterChannelCount()
{
    if (dspType < 0 || dspType > 2)
        return 0;
    int channels = numInputGroups >= 1 ? numInputGroups : 1;
    if (dspType == 0)
    {
        // For type 0, a physical connection count that differs from the module's points takes the
        // place of the group count, inputs before outputs. With 2 input groups, 4 input points and
        // 8 physical inputs the result is 8; with 4 physical inputs the outputs are looked at
        // instead.
        const int physicalInputs = ZgetPhysicalInputConnection();
        const int physicalOutputs = ZgetPhysicalOutputConnection();
        if (physicalInputs != numInputPoints && physicalInputs >= 1)
            channels = physicalInputs;
        else if (physicalOutputs != numOutputPoints && physicalOutputs >= 1)
            channels = physicalOutputs;
    }
    return channels;
}

// Output groups take precedence over frequency bands: no output groups and 5 bands gives 5, while
// 2 output groups and 5 bands gives 2. The result is at least 1, since ZforEach would make no
// instances at all with an aux count of 0.
int ZDSPCompilableComponent::ZgetParameterAuxCount() const
{
    if (numOutputGroups >= 1)
        return numOutputGroups;
    return numOfFrequencyBand >= 2 ? numOfFrequencyBand : 1;
}

juce::String ZDSPCompilableComponent::ZmakeParameterKeyText(juce::uint8 parameterID, juce::uint8 aux,
                                                            juce::uint8 channel, juce::uint16 moduleNumber)
{
    // The parameter ID starts at bit 29, aux at 37, channel at 45 and the low ten bits of the
    // module number at 53, so the fields do not overlap and bit 63 stays clear. With all four
    // equal to 1 the text is 0x0020202020000000.
    const juce::uint64 key = ((juce::uint64) parameterID << 29) + ((juce::uint64) aux << 37) +
                             ((juce::uint64) channel << 45) + ((juce::uint64)(moduleNumber & 0x3FF) << 53);
    return "0x" + juce::String::toHexString((juce::int64) key).paddedLeft('0', 16);
}

// Channel and aux count from 1 in the alias but from 0 in the key. Prefix "/DSP/", module "EQ",
// channel 0, aux 2, aux name "Band" and parameter "Gain" give "/DSP/EQ/Ch1/Band3/Gain". A
// module-wide instance has channel byte 255 and so reads Ch256.
juce::String ZDSPCompilableComponent::ZmakeParameterAlias(const juce::String& prefix, juce::uint8 channel,
                                                          juce::uint8 aux, const ZDSPModuleDefinition& definition,
                                                          const ZParameterDefinition& parameter) const
{
    juce::String alias;
    alias.preallocateBytes(64);
    alias << prefix << name << "/Ch" << ((int) channel + 1);
    if (definition.isUseAux)
        alias << "/" << definition.auxName << ((int) aux + 1);
    alias << "/" << parameter.name;
    return alias;
}

// Writes an entry for each instance that is not left out, then the module's own table entry. Both
// counts belong to the caller and go up as entries are written; a false return does not take back
// the entries or counts made before it.
bool ZDSPCompilableComponent::ZwriteNetlistParam(juce::uint32& parameterCount, juce::uint32& meterCount,
                                                 ZDSPZorvanNetlist* netlist)
{
    // The definition found here is kept in the member, and ZgetPresetsWritten, being const, relies
    // on it: while the member is null it asks for every preset.
    if (moduleDefinition == nullptr)
        moduleDefinition = ZgetDSPModuleDefinition();
    if (netlist == nullptr || moduleDefinition == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_netlistLog) + "Cannot obtain Module Definition. Netlist build failed");
        return false;
    }
    const ZDSPModuleDefinition& def = *moduleDefinition;
    const int channels = ZgetParameterChannelCount();
    const bool varnelloFamily = dspType == 0;
    const juce::uint32 indexLimit = varnelloFamily ? C_varnelloIndexLimit : C_indexLimit;
    const juce::uint32 polledLimit = varnelloFamily ? C_varnelloPolledLimit : C_polledLimit;

    // The family form: the netlist class must match the module's DSP type.
    auto* varnello = dspType == 0 && netlist->ZhasFormOf(0) ? netlist : nullptr;
    // At most one of the three pointers is set, because each needs a different DSP type. If none
    // is, the first instance that reaches the write step logs an error and ends the build.
    auto* tolmar = dspType == 1 && netlist->ZhasFormOf(1) ? netlist : nullptr;
    auto* raruzoviru = dspType == 2 && netlist->ZhasFormOf(2) ? netlist : nullptr;
    ZDSPZorvanParameterID identifier;
    zsetUpIdentifier(identifier, dspType, componentID, def.name);

    const auto missing = [](juce::uint8 id)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_netlistLog) +
                                      "Not able to locate parameter Definition for ID:" + juce::String(id));
    };
    const auto skip = [this](const zpi::ZInstance& instance)
    { return zleftOutOfNetlist(instance, (int) micPreChannelCount, (int) hwLogicOutChannelCount); };
    const auto write = [&](const zpi::ZInstance& instance)
    {
        // Checked before anything is written, so an instance over the limit leaves no entry and
        // does not raise the count.
        if (parameterCount > indexLimit)
            return false;
        ++parameterCount;
        const ZParameterDefinition& p = *instance.parameter;
        // The default goes in first so that a module without current values still writes a value
        // for each instance.
        juce::var value = p.defaultValue;
        if (currentValues != nullptr)
            currentValues->ZgetValue(instance.key, value);

        // This form takes the key parts as numbers and the value as a 32-bit integer, whatever the
        // parameter's value type, so no control string is made.
        if (varnello != nullptr)
        {
            if (!varnello->ZaddParameterEntry(componentID, p.modType, instance.channel, instance.aux,
                                              instance.parameterID, (juce::int32)(int) value))
                return false;
        }
        else if (tolmar != nullptr)
        {
            const int processType = p.valueType == Z_VALUE_DATA_TYPE_BINARY ? 2 : 0;
            const juce::String& target = zcontrolString(identifier, instance, processType);
            bool written = false;
            if (p.valueType == Z_VALUE_DATA_TYPE_INTEGER)
            {
                // The decimal text juce::String (int) gives, without a heap copy.
                char digits[16];
                // The longest 32-bit integer, -2147483648, takes 11 characters, so the 16-byte
                // buffer is enough. std::to_chars writes no terminating zero, which is why the
                // length is passed along with the digits.
                const auto end = std::to_chars(digits, digits + sizeof(digits), (int) value).ptr;
                written = tolmar->ZwriteNumericParameterTarget(target.toRawUTF8(), target.getNumBytesAsUTF8(), digits,
                                                               (size_t) (end - digits));
            }
            else
                written = tolmar->ZwriteParameterTarget(target, zvalueText(value, p.valueType));
            if (!written)
                return false;
        }
        else if (raruzoviru != nullptr)
        {
            const int processType = p.valueType == Z_VALUE_DATA_TYPE_BINARY ? 2 : 0;
            // The control string is built from the component ID, but the key text uses the
            // sequence ID, of which ZmakeParameterKeyText keeps ten bits.
            raruzoviru->ZwriteParameterTarget(zcontrolString(identifier, instance, processType),
                                              ZmakeParameterAlias("/DSP/", instance.channel, instance.aux, def, p),
                                              ZmakeParameterKeyText(instance.parameterID, instance.aux,
                                                                    instance.channel, sequenceID),
                                              (juce::uint32) coreNumber, zvalueText(value, p.valueType),
                                              juce::String(p.minValue), juce::String(p.maxValue));
        }
        else
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(C_netlistLog) + "Cannot determine what netlist to write to");
            return false;
        }

        // A polled parameter counts twice, once as a parameter and once as a meter. Its entry is
        // already written when the meter limit is tested, so reaching that limit ends the build
        // with the entry in place.
        if (zisPolled(p.modType))
        {
            if (meterCount > polledLimit)
                return false;
            ++meterCount;
        }
        return true;
    };
    // The walk returns false only when the write step refused an instance, and then the module
    // table is left untouched. Parameters without a definition are logged and do not stop it.
    if (!zpi::ZforEach(def, channels, ZgetParameterAuxCount(), missing, skip, write))
        return false;

    // A netlist with no cores gets no module table entry, which counts as success. The definition
    // name follows only for Varnello, and only once the table entry has gone in.
    bool tableWritten = true;
    if (netlist->ZgetNumOfCores() != 0)
        tableWritten = netlist->ZaddModuleTableEntry(componentID, sequenceID);
    if (tableWritten && varnello != nullptr)
        tableWritten = varnello->ZaddModuleName(def.name);
    if (!tableWritten)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_netlistLog) + "Cannot write module ID or name. Netlist build failed");
        return false;
    }
    return true;
}

std::bitset<ZCompilableComponent::C_numPresets>
ZDSPCompilableComponent::ZgetPresetsWritten(const ZDSPZorvanPreset* image) const
{
    // Must agree with the early returns of ZwritePresetData: a preset may be left out here only if
    // that method would return true for it without writing. When in doubt all bits are set, which
    // costs calls but loses no rows.
    std::bitset<C_numPresets> written;
    // Asked for every preset: it logs a missing definition, or writes the Varnello disabled slots.
    if (moduleDefinition == nullptr || image == nullptr || dspType == 0)
        return written.set();
    // The other forms skip a preset the module does not hold (below).
    presets.ZforEach([&written](size_t id, const ZModulePreset* preset) { written[id] = preset != nullptr; });
    return written;
}

// Writes one preset of the module by replaying rows that the first call builds. The rows belong to
// one module and one image form: they hold that module's keys and that form's target texts, so
// they must not be shared with another, and a changed definition or channel count needs them built
// again.
bool ZDSPCompilableComponent::ZwritePresetData(int presetID, ZDSPZorvanPreset* image, ZPresetRows& rows)
{
    if (moduleDefinition == nullptr)
        moduleDefinition = ZgetDSPModuleDefinition();
    if (moduleDefinition == nullptr || image == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(C_presetLog) + "Cannot obtain Module Definition. Preset build failed");
        return false;
    }
    const ZDSPModuleDefinition& def = *moduleDefinition;
    // The image takes a 16-bit ID, but the range test below uses the full integer, so that -1
    // finds no preset instead of being read as 65535.
    const auto id = (juce::uint16) presetID;
    // A module without the preset: disabled slots on Varnello, nothing in the text forms.
    const ZModulePreset* preset = presetID >= 0 && presetID < C_numPresets ? presets[(size_t) presetID].get() : nullptr;

    auto* varnello = dspType == 0 && image->ZhasFormOf(0) ? image : nullptr;
    auto* raruzoviru = dspType == 2 && image->ZhasFormOf(2) ? image : nullptr;
    auto* tolmar = dspType == 1 && image->ZhasFormOf(1) ? image : nullptr;
    // An image of another family is passed over as a success, whereas ZwriteNetlistParam fails on
    // its first instance.
    if (varnello == nullptr && raruzoviru == nullptr && tolmar == nullptr)
        return true;
    if (preset == nullptr && varnello == nullptr)
        return true; // as ZgetPresetsWritten tells the compile

    // The instances and their target texts do not depend on the preset: walked once a compile.
    if (!rows.built)
    {
        rows.rows.clear();
        ZDSPZorvanParameterID identifier;
        zsetUpIdentifier(identifier, dspType, componentID, def.name);
        // Kept as a row rather than logged at once, so that the message appears for each preset
        // written and in its place among the rows.
        const auto missing = [&rows](juce::uint8 parameterID)
        {
            ZPresetRows::Row row;
            row.missing = true;
            row.missingID = parameterID;
            rows.rows.push_back(std::move(row));
        };
        // Parameters marked noPreset drop out here in addition to those without a current value.
        // The microphone and logic output limits of the netlist are not applied, so the rows can
        // cover channels that the netlist leaves out.
        const auto skip = [](const zpi::ZInstance& instance)
        {
            const ZParameterDefinition& p = *instance.parameter;
            return p.nonCurrentValue || p.noPreset || !zpi::ZisKnownPolicy(p.duplicatePolicy);
        };
        const auto add = [&](const zpi::ZInstance& instance)
        {
            ZPresetRows::Row row;
            row.key = instance.key;
            // The process type is 0 for all rows, since preset values are written as integers
            // below. Varnello rows keep an empty target because that form goes by position, not by
            // name.
            if (tolmar != nullptr)
                row.target = zcontrolString(identifier, instance, 0);
            else if (raruzoviru != nullptr)
                row.target = ZUtility::ZconvertTextForJSON(zcontrolString(identifier, instance, 0));
            rows.rows.push_back(std::move(row));
            return true;
        };
        zpi::ZforEach(def, ZgetParameterChannelCount(), ZgetParameterAuxCount(), missing, skip, add);
        // Set only once the walk is complete, so the rows are not taken as ready before the last
        // one is in.
        rows.built = true;
    }

    for (const auto& row : rows.rows)
    {
        if (row.missing)
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(C_presetLog) + "Not able to locate parameter Definition for ID:" +
                                          juce::String(row.missingID));
            continue;
        }
        juce::var value;
        // The value is meaningful only when held is true; a preset that lacks the key must not be
        // written as if it held 0.
        const bool held = preset != nullptr && preset->ZgetValue(row.key, value);
        if (varnello != nullptr)
        {
            // Varnello's slots follow one another without a key, so a value that is not held still
            // takes a disabled slot. Of three rows with the second not held, the image gets a
            // value, a disabled slot and a value; leaving the second out would shift the third
            // into its place.
            if (!(held ? varnello->ZwriteNextPresetValue(id, (int) value) : varnello->ZwriteNextDisabledPresetValue(id)))
                return false;
            continue;
        }
        // The text forms name the target in each row, so a missing value can be left out without
        // disturbing the others.
        if (!held)
            continue;
        if (tolmar != nullptr)
        {
            if (!tolmar->ZwriteNextPresetValue(id, row.target, (int) value))
                return false;
            continue;
        }
        juce::MemoryOutputStream text(96);
        // The separator goes before a row, not after it, so the text never ends in a comma. The
        // image is asked, instead of the row's position, because earlier rows may have been
        // skipped.
        if (raruzoviru->ZhasPreset(id))
            text << ",\n";
        // The target was already converted for JSON when the row was built, so it goes in as it
        // is; converting it again would escape it twice. A value of 5 ends the row with :"5"}.
        text << "      {\"" << row.target << "\":\"" << juce::String((int) value) << "\"}";
        raruzoviru->ZappendPresetText(id, text.getData(), text.getDataSize());
    }
    return true;
}
