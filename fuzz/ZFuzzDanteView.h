#pragma once
// One input of the Dante view fuzz target, shared with the replay test of the GUI build: the
// bytes are read as up to four Dante devices (name, receive and transmit counts, transmit names
// and labels, receive channel names, subscription texts "channel@device" naming the others'
// channels or not), which join the Dante view's routing container in display order; every wire
// joins two blocks of the container. With the GUI (and its message loop), the grid, both strips
// and the overview are built on it and laid out: the grid's size is the sum of the devices'
// bands, every crossing of a pin with another device's pin is located (nothing outside), the
// hover follows the located pin, the squares are hovered; then table changes the devices
// report, devices leaving and the mouse staying over a pin, everything painted after each.
#include "ZProxyTestDoubles.h"
#include "core/ZInputText.h"
#include "model/dante/ZDanteConnectionDetailContainer.h"
#include "model/dante/ZDanteConnectionDetailDevice.h"
#include "objects/ZIO.h"
#include "objects/ZLink.h"
#include "proxy/ZPhysicalDeviceManager.h"
#ifdef Z_FUZZ_GUI
#include "gui/dante/ZDanteView.h"
#include "gui/foundation/ZGUIIO.h"
#endif

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zfuzzdante
{
inline void zcheck(bool condition)
{
    if (!condition)
        std::abort();
}

// The input read from the front: numbers in a range, flags and short texts; zeros once spent.
class ZFuzzBytes
{
public:
    ZFuzzBytes(const uint8_t* bytes, size_t count) : data(bytes), size(count) {}
    size_t remaining_bytes() const { return size - at; }
    bool ConsumeBool() { return (zbyte() & 1) != 0; }
    template <typename T>
    T ConsumeIntegralInRange(T low, T high)
    {
        const uint64_t span = (uint64_t) high - (uint64_t) low;
        uint64_t v = zbyte();
        if (span > 255)
            v = (v << 8) | zbyte();
        return (T) ((uint64_t) low + (span == UINT64_MAX ? v : v % (span + 1)));
    }
    std::string ConsumeRandomLengthString(size_t most)
    {
        // The length byte is read before what is left is measured (argument order is unspecified).
        const size_t length = zbyte() % (most + 1);
        const size_t n = juce::jmin(length, remaining_bytes());
        std::string text(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return text;
    }

private:
    uint8_t zbyte() { return at < size ? data[at++] : 0; }
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

// Device names and channel texts from a small pool meet each other often.
inline juce::String ztext(ZFuzzBytes& in)
{
    static const char* const pool[] = {"A", "B", "C", "", "@", "Out1", "Mix", "\xc3\xa9\xe2\x82\xac", "A@B@C"};
    if (in.ConsumeBool())
        return pool[in.ConsumeIntegralInRange<size_t>(0, 8)];
    const std::string bytes = in.ConsumeRandomLengthString(24);
    return ZInputText::ZdecodeText(bytes.data(), bytes.size());
}

struct Device
{
    std::unique_ptr<ztest::DanteProxyDouble> proxy;
    ZDanteConnectionDetailDevice* block = nullptr; // owned by the container once added
};

// A subscription text: another device's transmit name or label with its name, or any text.
inline juce::String zsubscription(ZFuzzBytes& in, const std::vector<Device>& devices)
{
    const int kind = in.ConsumeIntegralInRange(0, 3);
    if (kind == 0)
        return {};
    if (kind == 3 || devices.empty())
        return ztext(in);
    const auto& source = *devices[in.ConsumeIntegralInRange<size_t>(0, devices.size() - 1)].proxy;
    const int outputs = juce::jmax(1, source.ZgetDanteNumOfOutput());
    const size_t channel = (size_t) in.ConsumeIntegralInRange(0, juce::jmin(outputs, 130) - 1);
    const auto& table = kind == 1 ? source.transmitChannelNames : source.transmitChannelLabels;
    const juce::String part = channel < table.size() ? table[channel] : juce::String("Out1");
    return part + "@" + source.ZgetDanteIdentity()->deviceName;
}

inline void zcheckWires(ZDanteConnectionDetailContainer& container)
{
    for (auto* block : container.ZgetRoutingDevices())
        for (auto* output : block->outputPoints)
            for (auto* item : output->outputLinks)
            {
                auto* link = dynamic_cast<ZLink*>(item);
                zcheck(link != nullptr &&
                       container.ZhasChild(dynamic_cast<ZDanteConnectionDetailDevice*>(link->destinationComponent)));
                auto* input = link->destinationComponent->ZgetInputPoint(link->destinationIndex);
                zcheck(input != nullptr && input->inputLink == link);
            }
}

#ifdef Z_FUZZ_GUI
inline juce::MouseEvent zmouseAt(juce::Component& target, juce::Point<int> p)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), p.toFloat(), {},
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now,
                            p.toFloat(), now, 0, false);
}

inline void zpaint(juce::Component& c)
{
    const int w = juce::jmin(c.getWidth(), 900), h = juce::jmin(c.getHeight(), 700);
    if (w > 0 && h > 0)
        juce::ignoreUnused(c.createComponentSnapshot({0, 0, w, h}));
}

// The grid pins by the coordinate they span along one axis (columns: x, rows: y): their 12
// pixels and the pixel after. The devices' bands do not overlap, so one pin at most.
inline std::vector<ZGUIIO*> zpinsAlong(ZDanteDetailConnectionEditor& grid, bool columns, int extent)
{
    std::vector<ZGUIIO*> along((size_t) extent + 16, nullptr);
    for (int order = 0;; ++order)
    {
        auto* block = grid.ZgetBlockAtOrder(order);
        if (block == nullptr)
            return along;
        const int count = columns ? block->ZgetOutputPinCount() : block->ZgetInputPinCount();
        for (int k = 0; k < count; ++k)
        {
            auto* pin = columns ? block->ZgetOutputPin(k) : block->ZgetInputPin(k);
            const int start = columns ? block->getX() + pin->getX() : block->getY() + pin->getY();
            for (int p = juce::jmax(0, start); p <= start + 12 && p < (int) along.size(); ++p)
            {
                zcheck(along[(size_t) p] == nullptr || along[(size_t) p] == pin); // bands apart
                along[(size_t) p] = pin;
            }
        }
    }
}

// Every crossing of every grid pin is located; the hover follows it; the squares are hovered.
inline void zcheckGrid(ZDanteDetailConnectionEditor& grid, ZDanteConnectionDetailContainer& container)
{
    int width = 0, height = 0;
    for (int order = 0;; ++order)
    {
        auto* block = grid.ZgetBlockAtOrder(order);
        if (block == nullptr)
            break;
        auto* physical = block->ZgetPhysical();
        width += ZDanteDetailConnectionEditor::ZbandSize(physical != nullptr ? physical->ZgetNetworkAudio()->ZgetDanteNumOfOutput() : 0);
        height += ZDanteDetailConnectionEditor::ZbandSize(physical != nullptr ? physical->ZgetNetworkAudio()->ZgetDanteNumOfInput() : 0);
        zcheck(block->getBounds() == juce::Rectangle<int>(0, 0, grid.getWidth(), grid.getHeight()));
    }
    if (width == 0)
        return; // no block: the grid keeps its last size
    zcheck(grid.getWidth() == width && grid.getHeight() == height);

    const auto columns = zpinsAlong(grid, true, width), rows = zpinsAlong(grid, false, height);
    for (int order = 0;; ++order)
    {
        auto* block = grid.ZgetBlockAtOrder(order);
        if (block == nullptr)
            break;
        block->zforEachPin(
            [&](ZGUIIO* pin)
            {
                auto* own = dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(pin);
                zcheck(own != nullptr);
                auto* point = dynamic_cast<ZIO*>(pin->ZgetDataModel());
                if (point == nullptr || point->ZisInOut())
                    return;
                // A receive row crosses transmit columns (x); a transmit column crosses rows (y).
                const bool row = point->ZisInput();
                const int extent = row ? width : height;
                // The positions to try: every pin's start, middle, last pixels and its gap, outside.
                juce::Array<int> positions{-1, extent + 1, std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max()};
                for (int other = 0;; ++other)
                {
                    auto* b = grid.ZgetBlockAtOrder(other);
                    if (b == nullptr)
                        break;
                    const int n = row ? b->ZgetOutputPinCount() : b->ZgetInputPinCount();
                    for (int k = 0; k < n; ++k)
                    {
                        auto* q = row ? b->ZgetOutputPin(k) : b->ZgetInputPin(k);
                        const int start = row ? q->getX() : q->getY();
                        for (const int d : {0, 6, 11, 12, 13})
                            positions.add(start + d);
                    }
                }
                const auto& along = row ? columns : rows;
                for (int i = 0; i < positions.size(); ++i)
                {
                    const int p = positions.getUnchecked(i);
                    ZBaseObject* found = nullptr;
                    const int x = row ? p : 0, y = row ? 0 : p;
                    grid.ZguiComponentDanteLocateIOObjectRequestHandler(pin, x, y, found);
                    ZGUIIO* expected = p >= 0 && p < (int) along.size() ? along[(size_t) p] : nullptr;
                    if (expected != nullptr && expected->ZgetBlock() == block)
                        expected = nullptr; // the pin's own device crosses nothing
                    zcheck(found == expected);
                    // The hover follows what the mouse is over (outside, and the middle of each pin).
                    if (i % 5 == 0)
                    {
                        own->ZmouseFilterEventHandler(Z_MOUSE_EVENT_COMPONENT, x, y, 0, 0);
                        zcheck(own->ZgetHoveredPin() == expected);
                    }
                }
                const auto centre = own->getLocalBounds().getCentre();
                own->mouseEnter(zmouseAt(*own, centre));
                own->mouseMove(zmouseAt(*own, centre));
                own->mouseExit(zmouseAt(*own, centre));
                zcheck(own->ZgetHoveredPin() == nullptr);
                juce::ignoreUnused(own->getTooltip());
                if (auto* square = dynamic_cast<ZGUISystemDanteConnectionDetailLink*>(pin->ZgetInputLink()))
                {
                    square->mouseEnter(zmouseAt(*square, {6, 6}));
                    square->mouseExit(zmouseAt(*square, {6, 6}));
                }
            });
    }
    juce::ignoreUnused(container);
}
#endif
} // namespace zfuzzdante

inline void ZfuzzDanteViewOne(const uint8_t* data, size_t size)
{
    namespace zd = zfuzzdante;
    if (size > 4096)
        return;
    zd::ZFuzzBytes in(data, size);
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    std::vector<zd::Device> devices;
    const int count = in.ConsumeIntegralInRange(1, 4);
    int channels = 0; // all devices' channels, kept small enough to sweep every crossing
    for (int k = 0; k < count; ++k)
    {
        zd::Device d;
        d.proxy = std::make_unique<ztest::DanteProxyDouble>(
            ztest::makeDanteIdentity(0x7E00000 + (juce::uint64) k, zd::ztext(in)));
        // Past the tables' 128 channels now and then.
        const int most = in.ConsumeBool() ? 140 : 12;
        const int inputs = juce::jmin(in.ConsumeIntegralInRange(0, most), juce::jmax(0, 160 - channels));
        const int outputs = juce::jmin(in.ConsumeIntegralInRange(0, most), juce::jmax(0, 160 - channels - inputs));
        channels += inputs + outputs;
        juce::StringArray txNames, txLabels, rxNames;
        const bool named = in.ConsumeBool();
        for (int c = 0; c < outputs && c < 130; ++c)
        {
            txNames.add(named ? d.proxy->ZgetDanteIdentity()->deviceName + "-tx" + juce::String(c) : zd::ztext(in));
            txLabels.add(in.ConsumeBool() ? zd::ztext(in) : juce::String());
        }
        for (int c = 0; c < inputs && c < 130; ++c)
            rxNames.add(named ? "rx" + juce::String(c) : zd::ztext(in));
        d.proxy->ZscriptChannels(inputs, outputs, txNames, txLabels, rxNames);
        devices.push_back(std::move(d));
    }
    for (auto& d : devices)
    {
        const int inputs = juce::jmin(d.proxy->ZgetDanteNumOfInput(), ztest::DanteProxyDouble::C_maxChannels);
        for (int j = 0; j < inputs && in.remaining_bytes() > 0; ++j)
            d.proxy->receiveConnectionNames[(size_t) j] = zd::zsubscription(in, devices);
        registry->ZproxyAddedHandler(d.proxy.get());
    }
    {
        ZDanteConnectionDetailContainer container;
#ifdef Z_FUZZ_GUI
        ZDanteDetailConnectionEditor grid(&container);
        grid.ZinstantiateContainerGUIComponent();
        ZDanteHorTransmitterEditor transmitters(&container);
        transmitters.ZinstantiateContainerGUIComponent();
        ZDanteVerReceiverEditor receivers(&container);
        receivers.ZinstantiateContainerGUIComponent();
        ZDanteOverviewEditor overview(&container);
        overview.ZinstantiateContainerGUIComponent();
        overview.setSize(300, 600);
        const auto show = [&]
        {
            for (juce::Component* c : std::initializer_list<juce::Component*>{&grid, &transmitters, &receivers,
                                                                              &overview})
                zd::zpaint(*c);
        };
#endif
        // The devices join in display order, as the Dante view adds them.
        for (auto& d : devices)
        {
            auto* physical = registry->ZgetDevice(d.proxy->ZgetDeviceID());
            zd::zcheck(physical != nullptr);
            auto* block = dynamic_cast<ZDanteConnectionDetailDevice*>(
                ZBaseObject::ZcreateObject(ZDanteConnectionDetailDevice::C_objectID, &container, physical));
            zd::zcheck(block != nullptr);
            block->guiObjectID = ZDanteConnectionDetailDevice::C_guiObjectID;
            // A stand-alone Dante device always has its Dante side.
            ZNetworkAudioFacet& dante = *physical->ZgetNetworkAudio();
            block->ZsetNumOfDanteInputOutput(-1, dante.ZgetDanteNumOfInput(), dante.ZgetDanteNumOfOutput());
            block->ZsetName(dante.ZgetDanteDeviceName());
            block->displayOrder = container.ZgetRoutingDevices().size();
            zd::zcheck(container.ZaddChild(std::unique_ptr<ZBaseObject>(block)));
            d.block = block;
        }
        zd::zcheckWires(container);
#ifdef Z_FUZZ_GUI
        ztest::pumpMessages();
        zd::zcheckGrid(grid, container);
        show();
#endif
        // Changes the devices report, and devices leaving (the others close up in order); they
        // arrive through the message loop, which the GUI build has.
#ifdef Z_FUZZ_GUI
        for (int steps = 0; steps < 24 && in.remaining_bytes() > 0 && !devices.empty(); ++steps)
        {
            const size_t k = in.ConsumeIntegralInRange<size_t>(0, devices.size() - 1);
            auto& proxy = *devices[k].proxy;
            const size_t channel = in.ConsumeIntegralInRange<size_t>(0, 131);
            const bool inTable = channel < (size_t) ztest::DanteProxyDouble::C_maxChannels;
            const int kind = in.ConsumeIntegralInRange(0, 5);
            switch (kind)
            {
            case 0:
                if (inTable)
                    proxy.receiveConnectionNames[channel] = zd::zsubscription(in, devices);
                proxy.Znotify(in.ConsumeBool() ? Z_ACTION_DANTE_RX_CONNECTION : Z_ACTION_DANTE_RX_CONNECTION_CONFIRMED,
                              (int) channel);
                break;
            case 1:
            case 2:
            case 3:
            {
                // A transmit name, a transmit label or a receive name the device reports.
                const int which = kind - 1;
                auto* tables = std::array<ztest::DanteProxyDouble::ZDanteStringTable*, 3>{
                    &proxy.transmitChannelNames, &proxy.transmitChannelLabels, &proxy.receiveChannelNames}[(size_t) which];
                if (inTable)
                    (*tables)[channel] = zd::ztext(in);
                const ZProxyActionType actions[] = {Z_ACTION_DANTE_TX_NAME, Z_ACTION_DANTE_TX_LABEL,
                                                    Z_ACTION_DANTE_RX_NAME};
                proxy.Znotify(actions[which], (int) channel);
                break;
            }
            case 4:
            {
                // The mouse stays over a grid pin at a crossing; it may leave later, or not.
                auto* block = grid.ZgetBlockAtOrder((int) k);
                const int n = block != nullptr ? block->ZgetInputPinCount() + block->ZgetOutputPinCount() : 0;
                if (n > 0)
                {
                    const int i = (int) (channel % (size_t) n);
                    auto* pin = dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(
                        i < block->ZgetInputPinCount() ? block->ZgetInputPin(i)
                                                       : block->ZgetOutputPin(i - block->ZgetInputPinCount()));
                    const int p = in.ConsumeIntegralInRange(-20, 2000);
                    if (pin != nullptr)
                    {
                        pin->mouseEnter(zd::zmouseAt(*pin, {6, 6}));
                        pin->ZmouseFilterEventHandler(Z_MOUSE_EVENT_COMPONENT, p, p, 0, 0);
                        if (in.ConsumeBool())
                            pin->mouseExit(zd::zmouseAt(*pin, {6, 6}));
                    }
                }
                break;
            }
            default:
            {
                container.ZremoveChild(devices[k].block); // destroyed
                proxy.calls.clear();
                registry->ZproxyRemovedHandler(&proxy);
                devices.erase(devices.begin() + (long) k);
                int order = 0;
                for (auto* block : container.ZgetRoutingDevices())
                    block->displayOrder = order++;
                grid.ZguiComponentParentContainerRepaintRequestHandler();
                transmitters.ZguiComponentParentContainerRepaintRequestHandler();
                receivers.ZguiComponentParentContainerRepaintRequestHandler();
                overview.ZguiComponentParentContainerRepaintRequestHandler();
                break;
            }
            }
            ztest::pumpMessages();
            zd::zcheckWires(container);
            show();
        }
        zd::zcheckGrid(grid, container);
#endif
    }
    for (auto& d : devices)
        registry->ZproxyRemovedHandler(d.proxy.get());
#ifdef Z_FUZZ_GUI
    ztest::pumpMessages();
#endif
}
