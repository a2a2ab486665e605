// The Dante family's part of the console: the hub's system reports, shown on the message thread
// once start-up phase 2 has ended, and the Dante connection view.
#include "app/ZConsoleFamilyParts.h"
#include "app/dante/ZDanteConnectionViewPanel.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "network/dante/ZDanteBase.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLiteral.h"

namespace
{
class ZDanteConsolePart final : public ZConsoleFamilyPart, public ZDanteSystemErrorListener
{
public:
    explicit ZDanteConsolePart(const Host& h) : host(h) {}

    void ZhubsMade() override
    {
        if (auto* hub = ZDanteBase::ZgetInstance())
            hub->ZaddDanteSystemErrorListener(this);
    }
    void ZhubsStopped() override
    {
        if (auto* hub = ZDanteBase::ZgetInstance())
            hub->ZremoveDanteSystemErrorListener(this);
    }
    void ZstartupEnded() override
    {
        const auto reports = std::move(pending);
        pending.clear();
        for (const auto& report : reports)
            zshow(report.first, report.second);
    }
    std::unique_ptr<juce::Component> ZmakeViewPanel() override { return std::make_unique<ZDanteConnectionViewPanel>(); }

    // Any thread: shown on the message thread, once start-up phase 2 has ended.
    void ZdanteSystemErrorHandler(ZorvanDanteErrorType type, juce::String text) override
    {
        toMessageThread.Zrun(
            [this, type, text]
            {
                if (host.startupInProgress())
                    pending.add({type, text});
                else
                    zshow(type, text);
            });
    }

private:
    void zshow(ZorvanDanteErrorType type, const juce::String& text)
    {
        if (type != 1)
        {
            ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(114) + text);
            host.step("dante warning shown");
            return;
        }
        // One question answers every fatal report: those arriving while it is open, or after the
        // person chose to go on without Dante, are logged, not stacked as further boxes.
        if (fatalAsked)
        {
            ZLogger::Zlog(ZLOG_WARNING, "Console: a further Dante fatal error, not shown again: " + text);
            return;
        }
        fatalAsked = true;
        const bool goOn = ZMessageBox::ZshowOkCancelMessage(ZLiteral::ZgetLiteral(112) + text + ZLiteral::ZgetLiteral(113));
        host.step("dante error shown");
        if (!goOn)
        {
            host.step("quit");
            host.quit();
            return;
        }
        // The application goes on without Dante: its processing stops, after this report's call.
        toMessageThread.Zpost(
            [this]
            {
                if (auto* hub = ZDanteBase::ZgetInstance())
                    hub->ZstopDanteProcessing();
                host.step("dante given up");
            });
    }

    const Host host;
    // Reports that came while start-up phase 2 ran.
    juce::Array<std::pair<ZorvanDanteErrorType, juce::String>> pending;
    bool fatalAsked = false; // the fatal question was shown this run
    ZThreadRules::ZMessageThreadHandoff toMessageThread; // last: its queued calls go first
};
} // namespace

std::unique_ptr<ZConsoleFamilyPart> ZConsoleFamilyParts::Zdante(const ZConsoleFamilyPart::Host& host)
{
    return std::make_unique<ZDanteConsolePart>(host);
}
