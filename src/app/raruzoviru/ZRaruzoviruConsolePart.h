#pragma once
// The Raruzoviru family's part of the console: the log-on requests and the questions about
// changed keys, made before the services start and deleted once they have stopped.
#include "app/ZConsoleFamilyParts.h"
#include "app/raruzoviru/ZRaruzoviruLogonDialog.h"
#include "app/raruzoviru/ZRaruzoviruKeyQuestions.h"

class ZRaruzoviruConsolePart final : public ZConsoleFamilyPart
{
public:
    void ZservicesStarting() override;
    void ZservicesStopped() override;

    // The log-on requests while the services run, else null.
    ZRaruzoviruLogonRequests* ZgetLogonRequests() const { return logon.get(); }

private:
    std::unique_ptr<ZRaruzoviruLogonRequests> logon;
    std::unique_ptr<ZRaruzoviruKeyQuestions> keys;
};
