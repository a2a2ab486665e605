// The hub's control requests: posted to the processing thread, which finds the record and
// sends the control or query message through the control-and-monitoring processor.
#include "core/ZLogger.h"
#include "network/dante/ZDanteBase.h"

#include <arpa/inet.h>

namespace
{

void zsendBody(ZDanteConmonProcessor& conmon, ZDanteProcessDevice* device, const conmon_message_body_t& body,
               size_t size)
{
    conmon.zsendConMonControlMessage(device, body, size);
}
} // namespace

void ZDanteBase::zpostControl(const char* operation, const juce::String& name,
                              std::function<void(ZDanteProcessDevice*)> send)
{
    const juce::String op = operation;
    const bool posted = ZpostToProcessingThread(
        [this, op, name, send]
        {
            auto* record = name.isEmpty() ? nullptr : deviceList.ZfindByName(name);
            if (record == nullptr)
            {
                ZLogger::Zlog(ZLOG_ERROR, "ZDanteBase::" + op + ": Cannot obtain destination device :" + name);
                return;
            }
            send(record);
        });
    if (!posted)
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDanteBase::" + op + ": Dante processing is not running; nothing sent to " + name);
}

void ZDanteBase::ZsendDeviceSoftReset(const juce::String& name)
{
    zpostControl("ZsendDeviceSoftReset", name, [this](ZDanteProcessDevice* d) { conmon.ZsendDeviceSoftReset(d); });
}

void ZDanteBase::ZsendDeviceIdentify(const juce::String& name)
{
    zpostControl("ZsendDeviceIdentify", name, [this](ZDanteProcessDevice* d) { conmon.ZsendQueryMessage(d, 99); });
}

void ZDanteBase::ZsendDeviceIfstatClearError(const juce::String& name)
{
    zpostControl("ZsendDeviceIfstatClearError", name,
                 [this](ZDanteProcessDevice* d)
                 {
                     conmon_message_body_t body;
                     conmon_audinate_init_ifstats_control(&body, 0);
                     conmon_audinate_ifstats_control_set_clear_errors(&body, true);
                     zsendBody(conmon, d, body, conmon_audinate_ifstats_control_get_size(&body));
                 });
}

void ZDanteBase::ZconfigClockingPerferredMaster(const juce::String& name, bool preferred)
{
    zpostControl("ZconfigClockingPerferredMaster", name,
                 [this, preferred](ZDanteProcessDevice* d)
                 {
                     conmon_message_body_t body;
                     conmon_audinate_init_clocking_control(&body, 0);
                     conmon_audinate_clocking_control_set_preferred(&body, preferred ? 1 : 0);
                     zsendBody(conmon, d, body, conmon_audinate_clocking_control_get_size(&body));
                 });
}

void ZDanteBase::ZconfigClockingSlaveOnly(const juce::String& name, bool slaveOnly)
{
    zpostControl("ZconfigClockingSlaveOnly", name,
                 [this, slaveOnly](ZDanteProcessDevice* d)
                 {
                     conmon_message_body_t body;
                     conmon_audinate_init_clocking_control(&body, 0);
                     conmon_audinate_clocking_control_set_slave_only_enabled(&body, slaveOnly ? 1 : 0);
                     zsendBody(conmon, d, body, conmon_audinate_clocking_control_get_size(&body));
                 });
}

void ZDanteBase::ZconfigSamplingRate(const juce::String& name, juce::uint64 rate)
{
    zpostControl("ZconfigSamplingRate", name,
                 [this, rate](ZDanteProcessDevice* d)
                 {
                     conmon_message_body_t body;
                     conmon_audinate_init_srate_control(&body, 0);
                     conmon_audinate_srate_control_set_rate(&body, (uint32_t) rate);
                     zsendBody(conmon, d, body, conmon_audinate_srate_control_get_size(&body));
                 });
}

void ZDanteBase::ZconfigEncodingFormat(const juce::String& name, juce::uint64 encoding)
{
    zpostControl("ZconfigEncodingFormat", name,
                 [this, encoding](ZDanteProcessDevice* d)
                 {
                     conmon_message_body_t body;
                     conmon_audinate_init_enc_control(&body, 0);
                     conmon_audinate_enc_control_set_encoding(&body, (uint16_t) encoding);
                     zsendBody(conmon, d, body, conmon_audinate_enc_control_get_size(&body));
                 });
}

void ZDanteBase::ZconfigDeviceInterfaceDynamic(const juce::String& name, int interface)
{
    zpostControl("ZconfigDeviceInterfaceDynamic", name,
                 [this, interface](ZDanteProcessDevice* d)
                 {
                     conmon_message_body_t body;
                     conmon_audinate_init_interface_control(&body, 0);
                     conmon_audinate_interface_control_set_interface_address_dynamic(&body, (uint16_t) interface);
                     zsendBody(conmon, d, body, conmon_audinate_interface_control_get_size(&body));
                 });
}

void ZDanteBase::ZconfigDeviceInterfaceStatic(const juce::String& name, int interface, int ip, int mask, int dns,
                                              int gateway)
{
    zpostControl("ZconfigDeviceInterfaceStatic", name,
                 [this, interface, ip, mask, dns, gateway](ZDanteProcessDevice* d)
                 {
                     conmon_message_body_t body;
                     conmon_audinate_init_interface_control(&body, 0);
                     conmon_audinate_interface_control_set_interface_address_static(
                         &body, (uint16_t) interface, htonl((uint32_t) ip), htonl((uint32_t) mask),
                         htonl((uint32_t) dns), htonl((uint32_t) gateway));
                     zsendBody(conmon, d, body, conmon_audinate_interface_control_get_size(&body));
                 });
}

void ZDanteBase::ZsetConmonManagerInterface(int index)
{
    if (!ZpostToProcessingThread([this, index] { conmon.ZsetConmonManagerInterface(index); }))
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteConmonProcessor::ZsetConmonManagerInterface: cmm not initialize yet. "
                                  "Aborted!");
}
