#include "app/raruzoviru/ZRaruzoviruConsolePart.h"

#include "proxy/raruzoviru/ZRaruzoviruFamily.h"

void ZRaruzoviruConsolePart::ZservicesStarting()
{
    logon = std::make_unique<ZRaruzoviruLogonRequests>(ZRaruzoviruFamily::Zservice());
    keys = std::make_unique<ZRaruzoviruKeyQuestions>(ZRaruzoviruFamily::Zservice());
}

void ZRaruzoviruConsolePart::ZservicesStopped()
{
    keys.reset();
    logon.reset();
}

std::unique_ptr<ZConsoleFamilyPart> ZConsoleFamilyParts::Zraruzoviru(const ZConsoleFamilyPart::Host&)
{
    return std::make_unique<ZRaruzoviruConsolePart>();
}
